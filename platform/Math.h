#pragma once
// Vector and rotation math of the game world.
//
// Axes: +X right, +Y up, +Z forward. Angles are in degrees. A positive turn
// about Y turns forward towards right; a positive turn about X tips forward
// downwards (so a camera pitch of +85 looks almost straight down).
// Euler angles (x, y, z) are applied roll (z) first, then pitch (x), then yaw (y):
// q = yaw * pitch * roll. EulerAngles() returns each angle in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wb {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static Color Lerp(const Color& a, const Color& b, float t);
  bool operator==(const Color&) const = default;
};

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Epsilon = 1e-6f;

  static float Clamp(float v, float lo, float hi);
  static int Clamp(int v, int lo, int hi);
  static float Clamp01(float v);
  // t is clamped to [0, 1].
  static float Lerp(float a, float b, float t);
  static float LerpUnclamped(float a, float b, float t);
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  // Shortest signed difference between two angles, in (-180, 180].
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Critically damped spring towards target; velocity is carried between calls.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 1e30f);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static bool Approximately(float a, float b);
  static float Sign(float v);  // 1 for v >= 0, else -1
  // Whole number nearest to v; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static int RoundToInt(float v);
  static float Round(float v);
  static int FloorToInt(float v);
  static int CeilToInt(float v);
};

struct Vec3 {
  static constexpr Vector3 zero{0, 0, 0};
  static constexpr Vector3 one{1, 1, 1};
  static constexpr Vector3 up{0, 1, 0};
  static constexpr Vector3 down{0, -1, 0};
  static constexpr Vector3 forward{0, 0, 1};
  static constexpr Vector3 back{0, 0, -1};
  static constexpr Vector3 right{1, 0, 0};
  static constexpr Vector3 left{-1, 0, 0};

  static float Magnitude(const Vector3& v);
  static float SqrMagnitude(const Vector3& v);
  // Zero for a (near) zero vector instead of NaN.
  static Vector3 Normalize(const Vector3& v);
  static float Distance(const Vector3& a, const Vector3& b);
  static float Dot(const Vector3& a, const Vector3& b);
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Rotates a towards b, interpolating direction by angle and length linearly.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = 1e30f);
  // Unsigned angle in degrees, [0, 180].
  static float Angle(const Vector3& from, const Vector3& to);
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Scale(const Vector3& a, const Vector3& b);
};

struct Quat {
  static constexpr Quaternion identity{1, 0, 0, 0};

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees);
  static Vector3 EulerAngles(const Quaternion& q);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
  // A zero forward gives the identity.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Inverse(const Quaternion& q);
  static Quaternion Normalize(const Quaternion& q);
};

}  // namespace wb
