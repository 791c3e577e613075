#pragma once
// Turns its object about its own forward axis: the windmill's sails, with
// the zombies riding them.
#include "platform/Component.h"

namespace wb {

class WindmillSpin : public Component {
 public:
  float degreesPerSecond = 30;

  void Update() override;
};

}  // namespace wb
