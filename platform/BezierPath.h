#pragma once
// A smooth path through a list of points: each span between two points is a
// cubic Bezier whose handles follow the neighbouring points, sampled into a
// polyline once when the points are set. Queries are by distance along the
// path; past either end the end behaviour decides (loop, back and forth, or
// stay at the end).
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class EndOfPathInstruction { Loop, Reverse, Stop };

class BezierPath {
 public:
  BezierPath() = default;
  // At least two points; `samplesPerSpan` polyline steps per span (>= 1).
  explicit BezierPath(std::vector<Vector3> points, bool closed = false, int samplesPerSpan = 24);

  float length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  const std::vector<Vector3>& points() const { return points_; }
  int NumPoints() const { return static_cast<int>(points_.size()); }
  bool closed() const { return closed_; }

  Vector3 GetPointAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  Vector3 GetDirectionAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
  // Looking along the path, up kept toward +Y.
  Quaternion GetRotationAtDistance(float distance, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

 private:
  float Wrap(float distance, EndOfPathInstruction end) const;
  // The sample segment holding `distance` (already wrapped) and the fraction inside it.
  int Segment(float distance, float& fraction) const;

  std::vector<Vector3> points_;
  std::vector<Vector3> samples_;
  std::vector<float> lengths_;  // cumulative, one per sample
  bool closed_ = false;
};

}  // namespace wb
