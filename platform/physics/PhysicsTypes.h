#pragma once
// Plain data shared by the physics components, the queries and the contact
// callbacks. Units: metres, seconds, kilograms; angles in degrees.
#include <cstdint>
#include <limits>

#include "platform/Math.h"

namespace wb {

class Collider;
class Rigidbody;
class Transform;

// How AddForce / AddTorque read their vector.
enum class ForceMode {
  Force,           // newtons, applied over the next step
  Acceleration,    // m/s^2 over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes), combinable with |.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1 << 0,
  FreezePositionY = 1 << 1,
  FreezePositionZ = 1 << 2,
  FreezeRotationX = 1 << 3,
  FreezeRotationY = 1 << 4,
  FreezeRotationZ = 1 << 5,
  FreezePosition = 0b000111,
  FreezeRotation = 0b111000,
  FreezeAll = 0b111111,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Whether a query meets trigger colliders.
enum class QueryTriggers { Collide, Ignore };

// Layers are the GameObject layer, 0..31; a mask has bit (1 << layer) set for
// every layer a query may meet.
struct Layers {
  static constexpr int IgnoreRaycast = 2;  // objects queries skip unless asked for
  static constexpr int All = -1;
  static constexpr int DefaultRaycast = ~(1 << IgnoreRaycast);
  static constexpr int Mask(int layer) { return layer >= 0 && layer < 32 ? (1 << layer) : 0; }
};

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One point of a contact, seen from the object receiving the callback: the
// normal points from the other collider towards this one.
struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float separation = 0;  // negative: penetration depth
};

// What a query met. transform is the collider's object transform.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
  Transform* transform = nullptr;
};

// Shape of a collider as the backend builds it, in the collider object's own
// space (before its scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0.0f};
  Vector3 size{1.0f};   // box: full extents
  float radius = 0.5f;  // sphere, capsule
  float height = 2.0f;  // capsule: end to end, including the caps
  int direction = 1;    // capsule axis: 0 X, 1 Y, 2 Z
};

}  // namespace wb
