#pragma once
// Keeps the showcase village alive: villagers stroll between points, the
// fireworks move to a new spot each cycle, a bird circles trailing a ribbon.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class ParticleSystem;

class ShowcaseDirector : public Component {
 public:
  struct Config {
    float walkSpeed = 1.4f;      // metres per second
    Vector2 areaMin{-28, 6};     // villagers stay in this XZ rectangle
    Vector2 areaMax{28, 52};
    float birdRadius = 14;       // metres
    float birdSpeed = 0.6f;      // turns... radians per second
  };
  Config config;
  std::vector<Ref<GameObject>> walkers;
  std::vector<Ref<ParticleSystem>> fireworks;
  Ref<GameObject> bird;

  void Start() override;
  void Update() override;

 private:
  std::vector<Vector3> goals_;
  std::vector<float> fireworkClock_;
  float birdAngle_ = 0;
  Vector3 RandomGoal() const;
};

}  // namespace wb
