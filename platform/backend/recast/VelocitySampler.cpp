/*
 * Picks a velocity near the wanted one that avoids moving circles and fixed wall segments, by
 * trying the points of a prepared pattern and keeping the cheapest. Configure builds the pattern
 * and must run before Sample; obstacles are added in between and stay until Reset. Sample first
 * has Prepare fill in the obstacle data that depends on the agent, then hands its best penalty so
 * far to Score, which uses it to give up early.
 */
#include "platform/backend/recast/VelocitySampler.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace wb {
namespace {

float Dist2D(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Ring j starts on the wanted direction (odd rings half a step round) and
// adds turns to either side in pairs; the centre sample comes first.
void VelocitySampler::Configure(const dtObstacleAvoidanceParams& params) {
  params_ = params;
  invHorizon_ = params.horizTime > 0 ? 1.0f / params.horizTime : FLT_MAX;
  const int nd = std::clamp(static_cast<int>(params.adaptiveDivs), 1, DT_MAX_PATTERN_DIVS);
  const int nr = std::clamp(static_cast<int>(params.adaptiveRings), 1, DT_MAX_PATTERN_RINGS);
  const double step = 2 * 3.14159265358979323846 / nd;
  npattern_ = 0;
  auto add = [&](double angle, double r) {
    turnC_[npattern_] = static_cast<float>(std::cos(angle) * r);
    turnS_[npattern_] = static_cast<float>(std::sin(angle) * r);
    ++npattern_;
  };
  add(0, 0);
  // Ring 0 is the outermost (r = 1), the last has r = 1/nr. A ring adds exactly nd points, which
  // keeps the total within kMaxPattern: nd = 7 gives the start and three pairs, nd = 8 one
  // opposite point more.
  for (int j = 0; j < nr; ++j) {
    const double r = static_cast<double>(nr - j) / nr, start = (j % 2) * step * 0.5;
    add(start, r);
    int turns = 1;
    for (int i = 1; i < nd - 1; i += 2, ++turns) {
      add(start - turns * step, r);
      add(start + turns * step, r);
    }
    if ((nd & 1) == 0) add(start + turns * step, r);
  }
}

void VelocitySampler::AddCircle(const float* pos, float radius, const float* vel, const float* dvel) {
  if (ncircles_ >= kMaxCircles) return;
  Circle& c = circles_[ncircles_++];
  dtVcopy(c.p, pos);
  dtVcopy(c.vel, vel);
  dtVcopy(c.dvel, dvel);
  c.radius = radius;
}

void VelocitySampler::AddSegment(const float* p, const float* q) {
  if (nsegments_ >= kMaxSegments) return;
  Segment& s = segments_[nsegments_++];
  dtVcopy(s.p, p);
  dtVcopy(s.q, q);
}

// The side each neighbour is passed on: away from where it is headed
// relative to us. Walls the agent stands on are met at once.
void VelocitySampler::Prepare(const float* pos, const float* dvel) {
  for (int i = 0; i < ncircles_; ++i) {
    Circle& c = circles_[i];
    float d[3];
    dtVsub(d, c.p, pos);
    dtVnormalize(d);
    c.dp[0] = d[0], c.dp[1] = d[2];
    const float rx = c.dvel[0] - dvel[0], rz = c.dvel[2] - dvel[2];
    // np points to the side that Score charges for. With the neighbour along +x and drifting to
    // +z, area is negative and np is (0, 1), so candidates heading to -z pay nothing here.
    const float area = rx * d[2] - d[0] * rz;
    if (area < 0.01f) c.np[0] = -d[2], c.np[1] = d[0];
    else c.np[0] = d[2], c.np[1] = -d[0];
  }
  for (int i = 0; i < nsegments_; ++i) {
    Segment& s = segments_[i];
    float t;
    s.touch = dtDistancePtSegSqr2D(pos, s.p, s.q, t) < 0.01f * 0.01f;
  }
}

float VelocitySampler::Score(const float* vcand, const float* pos, float radius, const float* vel,
                             const float* dvel, float best) const {
  const float horizon = params_.horizTime;
  const float vpen = params_.weightDesVel * (Dist2D(vcand, dvel) * invVmax_);
  const float vcpen = params_.weightCurVel * (Dist2D(vcand, vel) * invVmax_);
  // An impact sooner than this already scores worse than the best.
  const float threshold = (params_.weightToi / (best - vpen - vcpen) - 0.1f) * horizon;
  // tmin starts at the horizon, so at this point even a candidate without an impact would lose.
  // With weightToi 2.5 and 5 of penalty left, the threshold is 0.5 - 0.1 = 0.4 of the horizon.
  if (threshold - horizon > -FLT_EPSILON) return best;
  float tmin = horizon, side = 0;
  for (int i = 0; i < ncircles_; ++i) {
    const Circle& c = circles_[i];
    // Reciprocal: each takes half of the way round.
    const float vx = vcand[0] * 2 - vel[0] - c.vel[0], vz = vcand[2] * 2 - vel[2] - c.vel[2];
    side += std::clamp(std::min((c.dp[0] * vx + c.dp[1] * vz) * 0.5f + 0.5f, (c.np[0] * vx + c.np[1] * vz) * 2), 0.0f,
                       1.0f);
    const float sx = c.p[0] - pos[0], sz = c.p[2] - pos[2];
    const float r = radius + c.radius;
    const float cc = sx * sx + sz * sz - r * r;
    float a = vx * vx + vz * vz;
    if (a < 0.0001f) continue;  // not closing in
    // Solves |s - v t| = r with the halved b. A neighbour 5 ahead, r = 1, closing at 2: a = 4, b =
    // 10, cc = 24, d = 4, so contact is at (10 - 2) / 4 = 2.
    const float b = vx * sx + vz * sz, d = b * b - a * cc;
    if (d < 0) continue;  // passing wide
    a = 1.0f / a;
    const float rd = std::sqrt(d);
    float htmin = (b - rd) * a;
    const float htmax = (b + rd) * a;
    if (htmin < 0 && htmax > 0) htmin = -htmin * 0.5f;  // inside it: away, more the deeper
    if (htmin >= 0 && htmin < tmin) {
      tmin = htmin;
      if (tmin < threshold) return best;
    }
  }
  for (int i = 0; i < nsegments_; ++i) {
    const Segment& s = segments_[i];
    float htmin = 0;
    const float ux = s.q[0] - s.p[0], uz = s.q[2] - s.p[2];
    // The order of p and q decides which side is free: with q - p along +x, a velocity towards -z
    // passes.
    if (s.touch) {
      // Along or away from it is free; into it is an impact now.
      if (-uz * vcand[0] + ux * vcand[2] < 0) continue;
    } else {
      const float wx = pos[0] - s.p[0], wz = pos[2] - s.p[2];
      float den = vcand[2] * ux - vcand[0] * uz;
      if (std::fabs(den) < 1e-6f) continue;
      den = 1.0f / den;
      htmin = (uz * wx - ux * wz) * den;
      // htmin is a fraction of one time unit of travel at vcand, so walls further off than that
      // are ignored, whatever the horizon.
      if (htmin < 0 || htmin > 1) continue;
      const float at = (vcand[2] * wx - vcand[0] * wz) * den;
      if (at < 0 || at > 1) continue;
    }
    htmin *= 2;  // walls are met later than their distance says: avoided less
    if (htmin < tmin) {
      tmin = htmin;
      if (tmin < threshold) return best;
    }
  }
  if (ncircles_ > 0) side /= static_cast<float>(ncircles_);
  // With a positive horizon the last term runs from 10 times weightToi for an impact now down to
  // weightToi / 1.1 for none.
  return vpen + vcpen + params_.weightSide * side + params_.weightToi * (1.0f / (0.1f + tmin * invHorizon_));
}

void VelocitySampler::Sample(const float* pos, float radius, float vmax, const float* vel, const float* dvel,
                             float* nvel) {
  Prepare(pos, dvel);
  invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;
  // The pattern turned onto the wanted direction.
  float dx = dvel[0], dz = dvel[2];
  const float len = std::sqrt(dx * dx + dz * dz);
  // A zero wanted velocity stays zero, which collapses the pattern onto its centre and makes the
  // result zero.
  if (len > 0) dx /= len, dz /= len;
  float px[kMaxPattern], pz[kMaxPattern];
  for (int i = 0; i < npattern_; ++i) {
    px[i] = dx * turnC_[i] - dz * turnS_[i];
    pz[i] = dx * turnS_[i] + dz * turnC_[i];
  }
  // With vmax 2, velBias 0.4 and a wanted speed of 2, the centre lies at 0.8 and the spread is
  // 1.2, so the outer ring's first point is the wanted velocity itself. The slack in reach2 keeps
  // rounding from rejecting it.
  float spread = vmax * (1.0f - params_.velBias);
  float res[3] = {dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias};
  const float reach2 = (vmax + 0.001f) * (vmax + 0.001f);
  const int depth = std::max(1, static_cast<int>(params_.adaptiveDepth));
  for (int k = 0; k < depth; ++k) {
    // Starting afresh loses nothing: the centre sample comes first and scores the previous pass's
    // choice again.
    float best = FLT_MAX;
    float chosen[3] = {0, 0, 0};
    for (int i = 0; i < npattern_; ++i) {
      const float vcand[3] = {res[0] + px[i] * spread, 0, res[2] + pz[i] * spread};
      if (vcand[0] * vcand[0] + vcand[2] * vcand[2] > reach2) continue;
      const float penalty = Score(vcand, pos, radius, vel, dvel, best);
      if (penalty < best) {
        best = penalty;
        dtVcopy(chosen, vcand);
      }
    }
    dtVcopy(res, chosen);
    spread *= 0.5f;
  }
  dtVcopy(nvel, res);
}

}  // namespace wb
