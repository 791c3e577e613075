/*
 * Samples a skeleton clip's rotation and position tracks at a time in seconds. A sample first
 * finds the key at or before the time and the blend to the next, then interpolates between the
 * two; times outside the keys hold the first or last one. Prepare fills in per-track data that
 * RotationAt uses when it is there, and must run again if the keys change.
 */
#include "platform/animation/SkeletonClip.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {
// Index of the key at or before `t` and the blend to the next one.
std::size_t Locate(const std::vector<float>& times, float t, float& blend) {
  blend = 0;
  if (times.size() < 2 || t <= times.front()) return 0;
  if (t >= times.back()) return times.size() - 1;
  // With keys at 0, 0.5 and 1 and t 0.75, this finds the key at 1, so i is 1 and blend 0.5.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  std::size_t i = static_cast<std::size_t>(it - times.begin()) - 1;
  float span = times[i + 1] - times[i];
  blend = span > 0 ? (t - times[i]) / span : 0;
  return i;
}
}  // namespace

// The joint is the position in tracks; Track::joint is not consulted.
const SkeletonClip::Track* SkeletonClip::TrackOf(int joint) const {
  if (joint < 0 || joint >= static_cast<int>(tracks.size())) return nullptr;
  const Track& t = tracks[joint];
  return t.rotations.empty() && t.positions.empty() ? nullptr : &t;
}

// The same steps as glm::slerp, split at what depends on the blend.
void SkeletonClip::Prepare() {
  for (std::size_t k = 0; k < tracks.size(); ++k) {
    Track& t = tracks[k];
    t.sameTimesAs = static_cast<int>(k);
    // Only the first track of a group is matched, so if tracks 0, 2 and 5 share their times, both
    // 2 and 5 hold 0.
    for (std::size_t e = 0; e < k; ++e)
      if (tracks[e].sameTimesAs == static_cast<int>(e) && tracks[e].rotationTimes == t.rotationTimes) {
        t.sameTimesAs = static_cast<int>(e);
        break;
      }
    t.turns.assign(t.rotations.size() > 1 ? t.rotations.size() - 1 : 0, {});
    for (std::size_t i = 0; i < t.turns.size(); ++i) {
      Track::Turn& turn = t.turns[i];
      float cosTheta = glm::dot(t.rotations[i], t.rotations[i + 1]);
      // A quaternion and its negative are the same rotation; a negative dot means the negated key
      // is nearer.
      turn.flip = cosTheta < 0.0f;
      if (turn.flip) cosTheta = -cosTheta;
      turn.linear = cosTheta > 1.0f - glm::epsilon<float>();
      // The angle stays 0 here, and RotationAt mixes linearly instead of dividing by a zero sine.
      if (turn.linear) continue;
      turn.angle = std::acos(cosTheta);
      turn.sinAngle = std::sin(turn.angle);
    }
  }
}

Quaternion SkeletonClip::SampleRotation(const Track& t, float seconds) {
  float blend = 0;
  const std::size_t i = LocateRotation(t, seconds, blend);
  return RotationAt(t, i, blend);
}

std::size_t SkeletonClip::LocateRotation(const Track& t, float seconds, float& blend) {
  return Locate(t.rotationTimes, seconds, blend);
}

Quaternion SkeletonClip::RotationAt(const Track& t, std::size_t i, float blend) {
  if (t.rotations.empty()) return Quat::identity;
  if (blend <= 0 || i + 1 >= t.rotations.size()) return t.rotations[i];
  // A track that was not prepared has no turns and takes the full slerp.
  if (t.turns.size() + 1 != t.rotations.size()) return glm::slerp(t.rotations[i], t.rotations[i + 1], blend);
  const Track::Turn& turn = t.turns[i];
  const Quaternion& x = t.rotations[i];
  const Quaternion z = turn.flip ? -t.rotations[i + 1] : t.rotations[i + 1];
  if (turn.linear) return Quaternion(glm::mix(x.w, z.w, blend), glm::mix(x.x, z.x, blend), glm::mix(x.y, z.y, blend),
                                     glm::mix(x.z, z.z, blend));
  return (std::sin((1.0f - blend) * turn.angle) * x + std::sin(blend * turn.angle) * z) / turn.sinAngle;
}

// On false `out` is left untouched.
bool SkeletonClip::SamplePosition(const Track& t, float seconds, Vector3& out) {
  if (t.positions.empty()) return false;
  float blend = 0;
  std::size_t i = Locate(t.positionTimes, seconds, blend);
  out = (blend <= 0 || i + 1 >= t.positions.size()) ? t.positions[i] : glm::mix(t.positions[i], t.positions[i + 1], blend);
  return true;
}

}  // namespace wb
