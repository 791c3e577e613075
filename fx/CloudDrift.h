#pragma once
// Carries the sky's clouds along with the wind.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class CloudDrift : public Component {
 public:
  Vector2 wind{0.010f, 0.004f};  // cloud-layer units a second

  void Update() override;
};

}  // namespace wb
