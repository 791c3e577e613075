/*
 * Checks the arguments of each query, brings the world up to date and passes the query to the
 * backend. Casts reduce to a unit direction and a finite reach, and overloads funnel into one full
 * form per query. Arguments that can meet nothing are turned away before the world is
 * synchronised, giving false or an empty result.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace wb {

namespace {

// Queries must get their backend here: SyncForQuery has to run first so that colliders added since
// the last sync can be met.
PhysicsBackend& Ready() {
  PhysicsWorld& w = PhysicsWorld::Get();
  w.SyncForQuery();
  return w.backend();
}

// Infinity becomes 10000, since the backend requires finite distances; shorter reaches, even
// negative ones, pass unchanged for Aim to judge.
float Reach(float maxDistance) { return std::min(maxDistance, Physics::MaxQueryDistance); }

// False for a zero direction or a non-positive reach.
bool Aim(const Vector3& direction, float maxDistance, Vector3& dir, float& reach) {
  dir = Vec3::Normalize(direction);
  reach = Reach(maxDistance);
  // A normalised direction has squared length near 1 and a zero one stays near 0, so 0.5 separates
  // them despite rounding.
  return Vec3::SqrMagnitude(dir) > 0.5f && reach > 0;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  Vector3 dir;
  float reach;
  // On this path hit keeps whatever the caller had in it, so read it only after a true result.
  if (!Aim(direction, maxDistance, dir, reach)) return false;
  return Ready().Raycast(origin, dir, reach, QueryFilter{layerMask, triggers}, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, QueryTriggers triggers) {
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                        float maxDistance, int layerMask, QueryTriggers triggers) {
  // Cleared before the checks, so a rejected ray leaves no hits from an earlier call.
  hits.clear();
  Vector3 dir;
  float reach;
  if (!Aim(direction, maxDistance, dir, reach)) return 0;
  Ready().RaycastAll(origin, dir, reach, QueryFilter{layerMask, triggers}, hits);
  return static_cast<int>(hits.size());
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                          RaycastHit& hit, float maxDistance, int layerMask, QueryTriggers triggers) {
  Vector3 dir;
  float reach;
  // A zero or negative radius is refused rather than treated as a ray.
  if (!Aim(direction, maxDistance, dir, reach) || radius <= 0) return false;
  return Ready().SweepCapsule(point1, point2, radius, dir, reach, QueryFilter{layerMask, triggers}, hit);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggers triggers) {
  // A sphere is a capsule whose segment has zero length, so both ends are the origin.
  return CapsuleCast(origin, origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

int Physics::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out, int layerMask,
                           QueryTriggers triggers) {
  out.clear();
  if (radius > 0) Ready().OverlapSphere(center, radius, QueryFilter{layerMask, triggers}, out);
  return static_cast<int>(out.size());
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, layerMask, triggers);
  return out;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::vector<Collider*>& out, int layerMask, QueryTriggers triggers) {
  out.clear();
  // All three half extents must be positive: (1, 0, 1) is a flat box and returns 0 without a
  // query.
  if (glm::all(glm::greaterThan(halfExtents, Vector3(0.0f))))
    Ready().OverlapBox(center, halfExtents, orientation, QueryFilter{layerMask, triggers}, out);
  return static_cast<int>(out.size());
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, orientation, out, layerMask, triggers);
  return out;
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace wb
