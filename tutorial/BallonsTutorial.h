#pragma once
// The tutorial's balloon spawner: one balloon a second at its own place,
// shifted sideways by up to `spread` metres, until the lesson switches it off.
#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

class BallonsTutorial : public Component {
 public:
  Template ballon;
  float spread = 12.22f;  // metres either side
  float every = 1;        // seconds between balloons
  float timer = 0;

  void Update() override;
};

}  // namespace wb
