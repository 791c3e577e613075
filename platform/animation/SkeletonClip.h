#pragma once
// A clip of a whole skeleton, read from a model file: per joint a rotation
// track and optionally a position track (the hips' bob and crouch), sampled
// linearly, plus the events the clip carries (normalised times 0..1). The
// joints are those of the file's skeleton, by index (MeshSkin::jointNames).
// Prepare() works out once the turn between each two rotation keys, so a
// sample takes two sines instead of an arc cosine and three sines; the
// rotations are the same to the bit as without it.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/AnimationClip.h"

namespace wb {

struct ClipEvent {
  std::string function;
  float time = 0;  // normalised
};

struct SkeletonClip {
  struct Track {
    int joint = -1;
    std::vector<float> rotationTimes;
    std::vector<Quaternion> rotations;
    std::vector<float> positionTimes;
    std::vector<Vector3> positions;  // local, at the skeleton's modelled size
    // From key i to key i + 1 (empty until prepared).
    struct Turn {
      float angle = 0, sinAngle = 0;
      bool flip = false;    // the next key negated: the short way round
      bool linear = false;  // keys too close for the sines
    };
    std::vector<Turn> turns;
    // The first track whose rotation keys fall at the same times (this
    // one's own index when none before it; -1 until prepared): a pose finds
    // its place among those keys once for all of them.
    int sameTimesAs = -1;
  };
  std::string name;
  float length = 1;  // seconds
  bool loop = true;
  std::vector<Track> tracks;  // one per joint of the skeleton, in its order (maybe empty)
  std::vector<ClipEvent> events;

  void Prepare();
  // The track of a joint, or null when it has no keys.
  const Track* TrackOf(int joint) const;
  static Quaternion SampleRotation(const Track& t, float seconds);
  // The two halves of SampleRotation: where `seconds` falls among the
  // track's rotation keys (key index and blend to the next), and the
  // rotation there.
  static std::size_t LocateRotation(const Track& t, float seconds, float& blend);
  static Quaternion RotationAt(const Track& t, std::size_t key, float blend);
  // False when the track has no positions.
  static bool SamplePosition(const Track& t, float seconds, Vector3& out);
};

using SkeletonClipPtr = std::shared_ptr<const SkeletonClip>;

}  // namespace wb
