#pragma once
// The queen of the queen minigame: walks along x between random points at a
// random pace, turning toward where she goes. She stands still while the run
// is paused or over. An arrow that strikes her loses the run.
#include "common/MiniGameInteraction.h"

namespace wb {

class MinigameQueen : public MiniGameInteraction {
 public:
  Vector3 target{0.0f};  // (0, 0, 0): none yet
  float maxX = 8, minX = -8;    // m, the stretch of x she walks
  float minVel = 1, maxVel = 3; // m/s
  float velocity = 0;
  float savedVelocity = 0;

  static constexpr float kArrive = 2;  // m: this near, she picks another point

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void SearchTarget();
};

}  // namespace wb
