#pragma once
// Queries against the current engine's physics world.
//
// Defaults: queries meet every layer except Layers::IgnoreRaycast, and they
// meet triggers (QueryTriggers::Collide), as the engine this game was designed
// for does; pass QueryTriggers::Ignore to look through trigger volumes.
// A ray that starts inside a collider, or a sweep that starts overlapping one,
// does not report that collider. Boxes, spheres and capsules are met exactly
// (no collision margin).
// Directions need not be unit length; a zero direction meets nothing.
// Queries see colliders where they stood at the start of the frame (or at the
// last SyncTransforms), and every collider added since (see PhysicsWorld.h).
// Layers filter queries only; contacts between bodies ignore them.
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace wb {

class Physics {
 public:
  // Nearest hit along the ray.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = Layers::DefaultRaycast,
                      QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask = Layers::DefaultRaycast, QueryTriggers triggers = QueryTriggers::Collide);
  // Whether anything is hit at all.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      int layerMask = Layers::DefaultRaycast, QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit along the ray, nearest first, into `hits` (cleared); returns the count.
  static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance = kInfinity, int layerMask = Layers::DefaultRaycast,
                        QueryTriggers triggers = QueryTriggers::Collide);

  // First collider met by a capsule (the segment point1-point2 grown by radius)
  // moved along direction; hit.point is where they meet, hit.distance how far
  // the capsule travelled.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance = kInfinity, int layerMask = Layers::DefaultRaycast,
                          QueryTriggers triggers = QueryTriggers::Collide);
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = Layers::DefaultRaycast,
                         QueryTriggers triggers = QueryTriggers::Collide);

  // Colliders that truly overlap the volume, in collider serial order, into
  // `out` (cleared); returns the count. The vector-returning forms allocate.
  static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                           int layerMask = Layers::All, QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = Layers::All,
                                              QueryTriggers triggers = QueryTriggers::Collide);
  static int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::vector<Collider*>& out, int layerMask = Layers::All,
                        QueryTriggers triggers = QueryTriggers::Collide);
  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation = Quat::identity,
                                           int layerMask = Layers::All,
                                           QueryTriggers triggers = QueryTriggers::Collide);

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Moves colliders and kinematic bodies to their transforms now.
  static void SyncTransforms();

  // Queries travel at most this far when asked for an infinite distance.
  static constexpr float MaxQueryDistance = 10000.0f;
};

}  // namespace wb
