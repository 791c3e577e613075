#pragma once
// Tracks a press on an on-screen shoot area: Shoot is true from a pointer
// press on this object until that press is released.
#include "platform/Component.h"

namespace wb {

class ShootHelper : public Component {
 public:
  static Ref<ShootHelper> instance;  // the last one created
  bool Shoot = false;

  void Awake() override { instance = this; }
  void OnPointerDown(const PointerEvent&) override { Shoot = true; }
  void OnPointerUp(const PointerEvent&) override { Shoot = false; }
};

}  // namespace wb
