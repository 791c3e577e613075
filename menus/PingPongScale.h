#pragma once
// A decoration that breathes: its scale grows by `percent` and shrinks by the
// same, flipping every `loopTime` seconds.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

// One grow-and-shrink cycle, shared with the focused-button pulse.
struct PulseCycle {
  float percent = 20;     // % of the first scale, either way
  float speed = 3;        // Lerp rate per second
  float loopTime = 0.5f;  // seconds per half cycle
  float timeIndex = 0;
  bool grow = true;

  // One frame step of `scale` around `initScale`.
  void Step(Transform& t, const Vector3& initScale);
};

class PingPongScale : public Component {
 public:
  PulseCycle pulse;
  Vector3 initScale{1, 1, 1};

  void Start() override;
  void Update() override;
};

}  // namespace wb
