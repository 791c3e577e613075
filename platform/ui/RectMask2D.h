#pragma once
// Clips everything below its object to its rectangle (a scroll view's
// viewport). Nested masks clip to their overlap.
#include "platform/Component.h"

namespace wb::ui {

class RectMask2D : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace wb::ui
