#pragma once
// A short keyframed motion of one object's local transform: position, rotation
// (Euler degrees) and scale curves, interpolated linearly. Used by the legacy
// Animation component and as the optional motion of an Animator state (pop-ups,
// coin bumps, targets standing up). Only curves that have keys are applied.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace wb {

class Transform;

struct Keyframe3 {
  float time = 0;  // seconds from the start of the clip
  Vector3 value{0, 0, 0};
};

enum class WrapMode {
  Once,          // plays to the end, holds the last key, then stops
  Loop,          // starts again from the first key
  ClampForever,  // holds the last key and keeps counting as playing
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds; at least the time of the last key
  WrapMode wrap = WrapMode::Once;
  std::vector<Keyframe3> position;  // local position
  std::vector<Keyframe3> rotation;  // local Euler angles, degrees
  std::vector<Keyframe3> scale;     // local scale

  // Writes the clip's pose at `seconds` (already wrapped by the caller) into t.
  void Sample(float seconds, Transform& t) const;
  // Linear interpolation between the keys around `seconds`; ends hold.
  static Vector3 Evaluate(const std::vector<Keyframe3>& keys, float seconds);
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace wb
