// Ray casts, capsule sweeps and overlap tests of the Bullet backend. Bullet's
// broadphase does the coarse culling; our callbacks pick colliders by layer and
// trigger flag, per compound child.
#include <algorithm>

#include "platform/GameObject.h"
#include "platform/backend/bullet/BulletPhysicsBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {

bool Accept(const Collider* c, const QueryFilter& f) {
  if (!c) return false;
  if (c->isTrigger() && f.triggers == QueryTriggers::Ignore) return false;
  return (f.layerMask & Layers::Mask(c->gameObject()->layer())) != 0;
}

// Whether any collider of the object may pass: skips the narrow phase early.
bool MayAccept(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == 2) {
    for (const PhysicsProxy* p : static_cast<const PhysicsBodyProxy*>(o->getUserPointer())->children)
      if (Accept(p->collider, f)) return true;
    return false;
  }
  return Accept(BulletPhysicsBackend::ColliderOf(o, -1), f);
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorldSpace) {
  return inWorldSpace ? n : o->getWorldTransform().getBasis() * n;
}

void FillHit(RaycastHit& hit, Collider* c, const Vector3& point, const btVector3& normal, const Vector3& dir,
             float distance) {
  Vector3 n = Vec3::Normalize(FromBt(normal));
  if (Vec3::Dot(n, dir) > 0) n = -n;  // two-sided mesh triangles: face the query
  hit.point = point;
  hit.normal = n;
  hit.distance = distance;
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = c->transform();
}

struct ClosestRay final : btCollisionWorld::RayResultCallback {
  explicit ClosestRay(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = BulletPhysicsBackend::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Accept(c, filter) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    return r.m_hitFraction;
  }
  const QueryFilter& filter;
  Collider* collider = nullptr;
  btVector3 normal{0, 0, 0};
};

struct AllRays final : btCollisionWorld::RayResultCallback {
  AllRays(const QueryFilter& f, std::vector<RaycastHit>& h, const Vector3& o, const Vector3& d, float reach)
      : filter(f), hits(h), origin(o), dir(d), maxDistance(reach) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Collider* c = BulletPhysicsBackend::ColliderOf(r.m_collisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Accept(c, filter)) return m_closestHitFraction;
    float distance = r.m_hitFraction * maxDistance;
    // A mesh reports every triangle it crosses; keep the nearest per collider.
    for (RaycastHit& h : hits) {
      if (h.collider != c) continue;
      if (distance < h.distance)
        FillHit(h, c, origin + dir * distance, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace),
                dir, distance);
      return m_closestHitFraction;
    }
    RaycastHit h;
    FillHit(h, c, origin + dir * distance, WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace), dir,
            distance);
    hits.push_back(h);
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;
  }
  const QueryFilter& filter;
  std::vector<RaycastHit>& hits;
  Vector3 origin, dir;
  float maxDistance;
};

struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  explicit ClosestSweep(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, filter); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Collider* c = BulletPhysicsBackend::ColliderOf(r.m_hitCollisionObject, ChildIndex(r.m_localShapeInfo));
    if (!Accept(c, filter) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    collider = c;
    point = r.m_hitPointLocal;  // Bullet gives the meeting point in world space here
    normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    return r.m_hitFraction;
  }
  const QueryFilter& filter;
  Collider* collider = nullptr;
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* q, const QueryFilter& f, std::vector<Collider*>& o) : self(q), filter(f), out(o) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool selfIs0 = w0->getCollisionObject() == self;
    Collider* c = BulletPhysicsBackend::ColliderOf(selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                   selfIs0 ? index1 : index0);
    if (Accept(c, filter)) out.push_back(c);
    return 0;
  }
  const btCollisionObject* self;
  const QueryFilter& filter;
  std::vector<Collider*>& out;
};

void SortUnique(std::vector<Collider*>& out) {
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

bool BulletPhysicsBackend::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
                                   RaycastHit& hit) {
  ClosestRay cb(f);
  world_->rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), cb);
  if (!cb.collider) return false;
  float distance = cb.m_closestHitFraction * maxDistance;
  FillHit(hit, cb.collider, origin + dir * distance, cb.normal, dir, distance);
  return true;
}

void BulletPhysicsBackend::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                      const QueryFilter& f, std::vector<RaycastHit>& out) {
  AllRays cb(f, out, origin, dir, maxDistance);
  world_->rayTest(ToBt(origin), ToBt(origin + dir * maxDistance), cb);
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
  });
}

bool BulletPhysicsBackend::SweepCapsule(const Vector3& p1, const Vector3& p2, float radius, const Vector3& dir,
                                        float maxDistance, const QueryFilter& f, RaycastHit& hit) {
  Vector3 axis = p2 - p1;
  float length = Vec3::Magnitude(axis);
  btCapsuleShape capsule(radius, length);
  Quaternion rot = length > 1e-6f ? Quat::FromToRotation(Vec3::up, axis / length) : Quat::identity;
  Vector3 mid = (p1 + p2) * 0.5f;
  btTransform from = ToBt(mid, rot);
  btTransform to = ToBt(mid + dir * maxDistance, rot);
  ClosestSweep cb(f);
  world_->convexSweepTest(&capsule, from, to, cb, 0.0f);
  if (!cb.collider) return false;
  FillHit(hit, cb.collider, FromBt(cb.point), cb.normal, dir, cb.m_closestHitFraction * maxDistance);
  return true;
}

void BulletPhysicsBackend::OverlapSphere(const Vector3& center, float radius, const QueryFilter& f,
                                         std::vector<Collider*>& out) {
  btSphereShape sphere(radius);
  queryObject_->setCollisionShape(&sphere);
  queryObject_->setWorldTransform(ToBt(center, Quat::identity));
  Overlaps cb(queryObject_.get(), f, out);
  world_->contactTest(queryObject_.get(), cb);
  queryObject_->setCollisionShape(nullptr);
  SortUnique(out);
}

void BulletPhysicsBackend::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                      const QueryFilter& f, std::vector<Collider*>& out) {
  btBoxShape box(ToBt(halfExtents));
  box.setMargin(std::min(0.04f, 0.2f * std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
  queryObject_->setCollisionShape(&box);
  queryObject_->setWorldTransform(ToBt(center, rotation));
  Overlaps cb(queryObject_.get(), f, out);
  world_->contactTest(queryObject_.get(), cb);
  queryObject_->setCollisionShape(nullptr);
  SortUnique(out);
}

}  // namespace wb
