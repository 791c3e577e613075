/*
 * Scalar, vector and rotation helpers that work on their arguments alone and keep no state; the
 * spring functions hand their velocity back to the caller, who must pass it in again on the next
 * step. The angle functions build on Repeat, which wraps a value into one turn. The rotation
 * builders rely on Vec3::Normalize giving an exact zero for a tiny vector, and test for that
 * before dividing or crossing. Inputs to acos and asin are bounded first, because rounding can
 * push a cosine or sine just past 1 and the result would be NaN.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace wb {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// --- Mathf -------------------------------------------------------------------

float Mathf::Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Mathf::Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Mathf::Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Mathf::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Mathf::LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 rather than a division by zero. A falling range works too: from 10 to 0, the
// value 2.5 gives 0.75.
float Mathf::InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

// The early return lands exactly on target, so repeated calls settle instead of stepping back and
// forth across it.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor, unlike fmod, keeps negative input in range: -30 with length 360 gives -30 + 360 = 330.
// The clamp catches rounding that would land just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

// Wraps over a double length, then folds the second half back: t = 5 with length 3 stays 5 in the
// range of 6, and 3 - |5 - 3| = 1.
float Mathf::PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

// From 350 to 10 the raw difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Steps along the shorter way round, so 350 towards 10 by 5 gives 355. The result is not wrapped
// and may leave [0, 360), but on arrival the target is returned as it was passed in.
float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

// Game Programming Gems 4, ch. 1.10: a critically damped spring, stable for any step.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // The floor on smoothTime keeps omega finite when the caller passes zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  // Limiting the distance the spring sees is what limits its speed. The goal is moved to match, so
  // the real target is kept in original for the overshoot test.
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((original - current > 0.0f) == (out > original)) {  // never overshoot
    out = original;
    velocity = deltaTime > 0 ? (out - original) / deltaTime : 0.0f;
  }
  return out;
}

// The tolerance grows with the larger value, about 0.001 at 1000, and the 1e-7 floor lets values
// next to zero still match.
bool Mathf::Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}
float Mathf::Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// std::nearbyint follows the default rounding mode, round-half-to-even.
int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
float Mathf::Round(float v) { return std::nearbyint(v); }
// floor comes before the cast because a cast alone cuts towards zero: -1.5 must give -2, not -1.
int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// --- Vec3 --------------------------------------------------------------------

float Vec3::Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float Vec3::SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
Vector3 Vec3::Normalize(const Vector3& v) {
  float m = Magnitude(v);
  return m > 1e-5f ? v / m : Vector3(0.0f);
}
float Vec3::Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Vec3::Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Vec3::Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Vec3::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Vec3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Turns within the plane of a and b. Halfway from (1, 0, 0) to (0, 3, 0) the angle is 45 degrees
// and the length 2, giving about (1.41, 1.41, 0).
Vector3 Vec3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float la = Magnitude(a), lb = Magnitude(b);
  // A vector of almost no length has no direction to turn from, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  float dot = Mathf::Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // What is left of nb after removing its part along na: a direction at right angles to na, in
  // which the turn goes. It vanishes when the two are parallel or opposite.
  Vector3 axis = nb - na * dot;
  if (SqrMagnitude(axis) < 1e-12f) {
    if (dot > 0) return LerpUnclamped(a, b, t);
    // Opposite directions: turn about any axis perpendicular to a.
    axis = std::fabs(na.x) < 0.9f ? glm::cross(na, Vector3(1, 0, 0)) : glm::cross(na, Vector3(0, 1, 0));
  }
  axis = Normalize(axis);
  Vector3 dir = na * std::cos(theta) + axis * std::sin(theta);
  return dir * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float dist = Magnitude(d);
  // The zero test still matters when maxDelta is negative, where the first test fails and the
  // division below would give NaN.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                         float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  Vector3 goal = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  Vector3 out = goal + (change + temp) * e;
  // A positive dot product means out lies beyond the target as seen from current; it is then put
  // on the target and the velocity drops to zero.
  if (glm::dot(target - current, out - target) > 0.0f) {  // never overshoot
    out = target;
    velocity = deltaTime > 0 ? (out - target) / deltaTime : Vector3(0.0f);
  }
  return out;
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

// The cross product of from and to shows which side the turn goes; with axis up, forward to right
// is +90 and right to forward -90.
float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

// A near-zero normal projects to zero, so v comes back unchanged.
Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& normal) { return v - Project(v, normal); }
Vector3 Vec3::Project(const Vector3& v, const Vector3& onNormal) {
  float sq = SqrMagnitude(onNormal);
  return sq < 1e-12f ? Vector3(0.0f) : onNormal * (glm::dot(v, onNormal) / sq);
}
// Compares squares, so the root is taken only when shortening: (3, 4, 0) limited to 2 becomes
// (1.2, 1.6, 0).
Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sq = SqrMagnitude(v);
  return sq > maxLength * maxLength ? v / std::sqrt(sq) * maxLength : v;
}
Vector3 Vec3::Scale(const Vector3& a, const Vector3& b) { return a * b; }

// --- Quat --------------------------------------------------------------------

Quaternion Quat::Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quaternion Quat::Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

Vector3 Quat::EulerAngles(const Quaternion& qIn) {
  // Inverse of yaw * pitch * roll: read the rotated axes back out of the matrix.
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // Column j is the image of axis j; m[col][row].
  float sinPitch = -m[2][1];  // forward.y = -sin(pitch)
  sinPitch = Mathf::Clamp(sinPitch, -1.0f, 1.0f);
  float x, y, z;
  // Near a pitch of 90 degrees the cosine shared by both atan2 pairs goes to zero, and yaw and
  // roll can no longer be told apart.
  if (std::fabs(sinPitch) < 0.99999f) {
    x = std::asin(sinPitch);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: fold roll into yaw
    x = sinPitch > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Brings the signed results into one turn, so a pitch of -30 is reported as 330.
  auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f); };
  Vector3 out(wrap(x), wrap(y), wrap(z));
  // A tiny negative angle wraps to just under 360; it is reported as 0 instead.
  for (int i = 0; i < 3; ++i)
    if (out[i] >= 359.9999f) out[i] = 0.0f;
  return out;
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalize(axis);
  if (Vec3::SqrMagnitude(n) == 0.0f) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalize(forward);
  if (Vec3::SqrMagnitude(f) == 0.0f) return identity;
  Vector3 r = glm::cross(up, f);
  // Uses world up as the helper unless f is itself nearly vertical, then world forward, so the
  // cross product cannot vanish. Looking straight up gives right = (-1, 0, 0) and up = +Z.
  if (Vec3::SqrMagnitude(r) < 1e-10f) {
    // forward parallel to up: pick any right axis.
    r = std::fabs(f.y) < 0.9f ? glm::cross(Vec3::up, f) : glm::cross(Vec3::forward, f);
  }
  r = Vec3::Normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
  float d = glm::dot(a, b);
  if (d > 0.999999f) return identity;
  // For opposite directions the general formula below would normalise a zero quaternion, so a half
  // turn about some perpendicular axis is used.
  if (d < -0.999999f) {
    Vector3 axis = std::fabs(a.x) < 0.9f ? glm::cross(a, Vec3::right) : glm::cross(a, Vec3::up);
    return glm::angleAxis(Mathf::PI, Vec3::Normalize(axis));
  }
  // 1 + cos and the cross product are in the ratio of the half-angle cosine and sine, so
  // normalising is enough. Right to up gives (1; 0, 0, 1), a quarter turn about Z. If either input
  // is zero, the result is the identity.
  return glm::normalize(glm::quat(1.0f + d, glm::cross(a, b)));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation; flipping b when the dot product is negative takes the shorter
  // way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1.0f - t) + bb * t);
}

// The absolute value treats q and -q as equal. Anything closer than about 0.16 degrees counts as
// 0, where acos is too coarse in floats.
float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero, and finishes on the exact target. Otherwise the step is a share of
  // the angle: 30 of 90 degrees is t = 1/3.
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quat::Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Quat::Normalize(const Quaternion& q) { return glm::normalize(q); }

}  // namespace wb
