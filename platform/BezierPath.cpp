/*
 * Turns the control points into a polyline with running lengths, then answers a query by wrapping
 * the distance into the path, finding its segment and interpolating in a straight line. samples_
 * and lengths_ are filled together in the constructor and stay the same size, which the queries
 * rely on.
 */
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

Vector3 Cubic(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
  float u = 1 - t;
  return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

}  // namespace

BezierPath::BezierPath(std::vector<Vector3> points, bool closed, int samplesPerSpan)
    : points_(std::move(points)), closed_(closed) {
  const int n = static_cast<int>(points_.size());
  if (n < 2) {
    if (n == 1) {
      samples_ = {points_[0]};
      lengths_ = {0};
    }
    return;
  }
  samplesPerSpan = std::max(1, samplesPerSpan);
  auto at = [&](int i) {
    // The second remainder brings negative indices into range: with n = 4, i = -1 gives -1, then
    // 3.
    if (closed_) return points_[((i % n) + n) % n];
    // On an open path the end points stand in for their missing neighbours.
    return points_[std::clamp(i, 0, n - 1)];
  };
  const int spans = closed_ ? n : n - 1;
  samples_.reserve(static_cast<std::size_t>(spans * samplesPerSpan + 1));
  samples_.push_back(points_[0]);
  for (int s = 0; s < spans; ++s) {
    // Handles a third of the way along the neighbours' chord (Catmull-Rom tangents).
    Vector3 p0 = at(s), p1 = at(s + 1);
    // A Catmull-Rom tangent is half the neighbours' chord and a Bezier handle is a third of the
    // tangent, hence a sixth.
    Vector3 h0 = p0 + (p1 - at(s - 1)) / 6.0f;
    Vector3 h1 = p1 - (at(s + 2) - p0) / 6.0f;
    for (int k = 1; k <= samplesPerSpan; ++k)
      samples_.push_back(Cubic(p0, h0, h1, p1, static_cast<float>(k) / static_cast<float>(samplesPerSpan)));
  }
  lengths_.resize(samples_.size());
  lengths_[0] = 0;
  for (std::size_t i = 1; i < samples_.size(); ++i)
    lengths_[i] = lengths_[i - 1] + glm::length(samples_[i] - samples_[i - 1]);
}

float BezierPath::Wrap(float d, EndOfPathInstruction end) const {
  const float L = length();
  if (L <= 0) return 0;
  switch (end) {
    case EndOfPathInstruction::Loop: {
      // fmod keeps the sign of d: with L = 10, d = -3 gives -3 and becomes 7.
      float r = std::fmod(d, L);
      return r < 0 ? r + L : r;
    }
    case EndOfPathInstruction::Reverse: {
      // One trip there and back is 2 * L: with L = 10, d = 13 is 3 past the end and becomes 7.
      float r = std::fmod(std::abs(d), 2 * L);
      return r > L ? 2 * L - r : r;
    }
    case EndOfPathInstruction::Stop: return std::clamp(d, 0.0f, L);
  }
  return 0;
}

int BezierPath::Segment(float d, float& fraction) const {
  auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
  // Needs at least two samples, which the callers check. For lengths 0, 2, 5 and d = 3 the search
  // gives 2, so i = 1 and the fraction is 1/3; at d = 5 the clamp keeps i + 1 in range.
  int i = std::clamp(static_cast<int>(it - lengths_.begin()) - 1, 0, static_cast<int>(lengths_.size()) - 2);
  float span = lengths_[i + 1] - lengths_[i];
  fraction = span > 0 ? std::clamp((d - lengths_[i]) / span, 0.0f, 1.0f) : 0.0f;
  return i;
}

Vector3 BezierPath::GetPointAtDistance(float distance, EndOfPathInstruction end) const {
  if (samples_.empty()) return Vector3(0.0f);
  if (samples_.size() == 1) return samples_[0];
  float f = 0;
  int i = Segment(Wrap(distance, end), f);
  return samples_[i] + f * (samples_[i + 1] - samples_[i]);
}

Vector3 BezierPath::GetDirectionAtDistance(float distance, EndOfPathInstruction end) const {
  if (samples_.size() < 2) return Vec3::forward;
  float f = 0;
  int i = Segment(Wrap(distance, end), f);
  Vector3 d = samples_[i + 1] - samples_[i];
  float len = glm::length(d);
  // Coinciding samples have no direction, and dividing by their distance would fail.
  return len > 1e-6f ? d / len : Vec3::forward;
}

Quaternion BezierPath::GetRotationAtDistance(float distance, EndOfPathInstruction end) const {
  return Quat::LookRotation(GetDirectionAtDistance(distance, end));
}

}  // namespace wb
