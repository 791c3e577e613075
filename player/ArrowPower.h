#pragma once
// The physics-driven arrow the allied archers hold still and then release:
// it points along its flight, and its first contact kills a zombie it struck
// (and sticks in it), stops it, and removes it 0.3 s later.
#include "platform/Component.h"

namespace wb {

class Rigidbody;

class ArrowPower : public Component {
 public:
  Ref<Rigidbody> rigid;
  bool canHit = true;

  void DestroyOnTime();

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
};

}  // namespace wb
