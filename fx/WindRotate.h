#pragma once
// Turns its object about its own forward axis, `speed` degrees a second:
// the windmill's sails, with the zombies riding them.
#include "platform/Component.h"

namespace wb {

class WindRotate : public Component {
 public:
  float speed = 1;  // degrees per second

  void Update() override;
};

}  // namespace wb
