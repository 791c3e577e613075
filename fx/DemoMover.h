#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

// Walks to a random point of a square, rests, and picks the next one.
class DemoMover : public Component {
 public:
  struct Config {
    float speed = 3.0f;      // units per second
    float rest = 0.5f;       // seconds between legs
    float halfSize = 10.0f;  // half the side of the square it wanders in
  };
  Config config;
  int legs = 0;  // legs walked so far

  void Start() override;

 private:
  Routine Wander();
};

}  // namespace wb
