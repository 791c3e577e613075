#include "platform/animation/SkeletonClip.h"

#include <algorithm>

namespace wb {

namespace {
// Index of the key at or before `t` and the blend to the next one.
std::size_t Locate(const std::vector<float>& times, float t, float& blend) {
  blend = 0;
  if (times.size() < 2 || t <= times.front()) return 0;
  if (t >= times.back()) return times.size() - 1;
  auto it = std::upper_bound(times.begin(), times.end(), t);
  std::size_t i = static_cast<std::size_t>(it - times.begin()) - 1;
  float span = times[i + 1] - times[i];
  blend = span > 0 ? (t - times[i]) / span : 0;
  return i;
}
}  // namespace

const SkeletonClip::Track* SkeletonClip::TrackOf(int joint) const {
  if (joint < 0 || joint >= static_cast<int>(tracks.size())) return nullptr;
  const Track& t = tracks[joint];
  return t.rotations.empty() && t.positions.empty() ? nullptr : &t;
}

Quaternion SkeletonClip::SampleRotation(const Track& t, float seconds) {
  if (t.rotations.empty()) return Quat::identity;
  float blend = 0;
  std::size_t i = Locate(t.rotationTimes, seconds, blend);
  if (blend <= 0 || i + 1 >= t.rotations.size()) return t.rotations[i];
  return glm::slerp(t.rotations[i], t.rotations[i + 1], blend);
}

bool SkeletonClip::SamplePosition(const Track& t, float seconds, Vector3& out) {
  if (t.positions.empty()) return false;
  float blend = 0;
  std::size_t i = Locate(t.positionTimes, seconds, blend);
  out = (blend <= 0 || i + 1 >= t.positions.size()) ? t.positions[i] : glm::mix(t.positions[i], t.positions[i + 1], blend);
  return true;
}

}  // namespace wb
