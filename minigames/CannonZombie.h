#pragma once
// A zombie loaded into the cannon: grows into the barrel's mouth, then the
// cannon fires it on a real arc. Struck in flight it bursts for 10 gold and a
// star; struck while still in the barrel it survives. It is gone 10 s after
// it was loaded.
#include "common/MiniGameInteraction.h"
#include "platform/Template.h"

namespace wb {

class Animator;
class Rigidbody;

class CannonZombie : public MiniGameInteraction {
 public:
  Template explosion;
  Ref<Animator> anim;
  Ref<Rigidbody> rigid;
  bool isShooted = false;
  float timeToDestroy = 0;  // s alive
  Vector3 _velocity{0.0f};  // the launch velocity

  static constexpr float kLifetime = 10;  // s

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void Shoot(const Vector3& velocity);
};

}  // namespace wb
