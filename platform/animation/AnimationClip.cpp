/*
 * Poses a transform from keyframes: Sample evaluates each curve that has keys and writes the
 * result to the local position, rotation or scale.
 */
#include "platform/animation/AnimationClip.h"

#include "platform/Transform.h"

namespace wb {

Vector3 AnimationClip::Evaluate(const std::vector<Keyframe3>& keys, float seconds) {
  if (keys.empty()) return Vector3(0.0f);
  if (seconds <= keys.front().time) return keys.front().value;
  if (seconds >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe3& b = keys[i];
    if (seconds > b.time) continue;
    const Keyframe3& a = keys[i - 1];
    float span = b.time - a.time;
    // Keys must be in ascending time. Between keys at 1 s and 3 s, 1.5 s gives f = 0.25.
    float f = span > 0 ? (seconds - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
  }
  return keys.back().value;
}

void AnimationClip::Sample(float seconds, Transform& t) const {
  if (!position.empty()) t.SetLocalPosition(Evaluate(position, seconds));
  if (!rotation.empty()) t.SetLocalEulerAngles(Evaluate(rotation, seconds));
  if (!scale.empty()) t.SetLocalScale(Evaluate(scale, seconds));
}

}  // namespace wb
