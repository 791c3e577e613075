#pragma once
// A short-lived effect (a burst of particles, a puff, fireworks): its object
// goes `time` seconds of game time after it first runs.
#include "platform/Component.h"

namespace wb {

class DestroyOnTime : public Component {
 public:
  float time = 2;  // seconds

  void Start() override;
};

}  // namespace wb
