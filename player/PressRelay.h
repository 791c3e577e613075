#pragma once
// Scene wiring for a hold-to-use control: calls its handlers when a pointer
// presses the control and when that press is released (the bow's shoot control).
#include "platform/Component.h"
#include "platform/ui/UiEvent.h"

namespace wb {

class PressRelay : public Component {
 public:
  ui::UiEvent<> onPress, onRelease;

  void OnPointerDown(const PointerEvent&) override { onPress.Invoke(); }
  void OnPointerUp(const PointerEvent&) override { onRelease.Invoke(); }
};

}  // namespace wb
