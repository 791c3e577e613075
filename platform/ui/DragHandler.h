#pragma once
// Controls that follow a dragging pointer (scroll views, scroll bars) also
// derive from this. A press that starts a drag on one of them no longer
// clicks the button it began on.
#include "platform/ui/PointerEvent.h"

namespace wb::ui {

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnScroll(float /*delta*/) {}
};

}  // namespace wb::ui
