#pragma once
// Standing or down, shared by the basket zombies and the bowling pins: up
// within 30 degrees, slower than 5 m/s and above -4 m is standing; tilted
// 30 degrees or more, or 5 m/s or faster, is down (or flying). Upright and
// slow but below -4 m changes nothing.
#include "platform/Math.h"

namespace wb {

class Rigidbody;
class Transform;

struct FallenOrFlying {
  bool inAir = false;
  bool startOnce = true;  // the take-off has not been reported yet

  enum class Change { None, TookOff, Stood };
  Change Step(const Transform& t, const Rigidbody* body);
};

}  // namespace wb
