#pragma once
// Velocity sampling round neighbours and walls: Detour's adaptive pattern
// (rings of directions about the wanted velocity, refined about the best one
// `adaptiveDepth` times) scored by the same penalties (off the wanted and the
// current velocity, side, time to the first impact within the horizon). The
// pattern's turns are worked out once per settings instead of once a call,
// and a sample stops at the first obstacle that already makes it worse than
// the best so far. One per job: it keeps the obstacles of the agent at hand.
#include <DetourObstacleAvoidance.h>

namespace wb {

class VelocitySampler {
 public:
  static constexpr int kMaxCircles = 8;
  static constexpr int kMaxSegments = 8;

  void Configure(const dtObstacleAvoidanceParams& params);
  void Reset() { ncircles_ = nsegments_ = 0; }
  // Beyond the limits, obstacles are left out.
  void AddCircle(const float* pos, float radius, const float* vel, const float* dvel);
  void AddSegment(const float* p, const float* q);
  // The best velocity found for an agent at `pos` wanting `dvel`, into `nvel`.
  void Sample(const float* pos, float radius, float vmax, const float* vel, const float* dvel, float* nvel);

 private:
  struct Circle {
    float p[3], vel[3], dvel[3];
    float radius;
    float dp[2], np[2];  // flat direction to it and the side to pass it on
  };
  struct Segment {
    float p[3], q[3];
    bool touch;  // the agent stands on it
  };
  static constexpr int kMaxPattern = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;
  void Prepare(const float* pos, const float* dvel);
  // The candidate's penalty, or `best` as soon as it cannot beat it.
  float Score(const float* vcand, const float* pos, float radius, const float* vel, const float* dvel,
              float best) const;

  dtObstacleAvoidanceParams params_{};
  float invHorizon_ = 1;
  float invVmax_ = 1;
  // The pattern, as turns of the wanted direction scaled to their ring: x' = x c - z s, z' = x s + z c.
  float turnC_[kMaxPattern] = {};
  float turnS_[kMaxPattern] = {};
  int npattern_ = 0;
  Circle circles_[kMaxCircles];
  Segment segments_[kMaxSegments];
  int ncircles_ = 0, nsegments_ = 0;
};

}  // namespace wb
