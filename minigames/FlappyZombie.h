#pragma once
// The flying zombie: falls, slowly, and an arrow kicks it straight up. Its
// speed limit jumps at a kick and eases back to 3. Leaving the height band
// or touching an obstacle or a boundary ends the run.
#include "common/MiniGameInteraction.h"

namespace wb {

class Rigidbody;

class FlappyZombie : public MiniGameInteraction {
 public:
  float _velocity = 2;  // its speed limit
  float upforce = 2;    // speed of a kick
  Ref<Rigidbody> rigid;

  static constexpr float kLowest = -12.2f;
  static constexpr float kHighest = 15;

  bool ended() const { return ended_; }

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  void End();
  bool released_ = false;
  bool ended_ = false;
};

}  // namespace wb
