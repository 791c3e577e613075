// Ray casts, capsule sweeps and overlap tests of the Bullet backend. Closest-
// hit rays and sweeps walk Bullet's broadphase trees themselves, nearest box
// first, and stop where nothing nearer can be left; rays against boxes,
// spheres and capsules and sweeps against boxes, spheres and capsules are
// solved exactly here (Bullet's generic convex casts cost several
// microseconds each); sweeps against other shapes use Bullet's sub-simplex
// cast, meshes Bullet's own queries.
#include <BulletCollision/NarrowPhaseCollision/btContinuousConvexCollision.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/backend/bullet/BulletPhysicsBackend.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {

// The null test lets callers pass the result of ColliderOf straight in. Triggers are dropped only
// under QueryTriggers::Ignore; the layer mask applies to triggers and solids alike.
bool Accept(const Collider* c, const QueryFilter& f) {
  if (!c) return false;
  if (c->isTrigger() && f.triggers == QueryTriggers::Ignore) return false;
  return (f.layerMask & Layers::Mask(c->gameObject()->layer())) != 0;
}

// Whether any collider of the object may pass: skips the narrow phase early.
bool MayAccept(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // User index 2 marks an object whose user pointer is a PhysicsBodyProxy. One passing child is
  // enough to keep the whole object, so a compound can get through with children the filter
  // rejects, and each reported child has to go through Accept again.
  if (o->getUserIndex() == 2) {
    for (const PhysicsProxy* p : static_cast<const PhysicsBodyProxy*>(o->getUserPointer())->children)
      if (Accept(p->collider, f)) return true;
    return false;
  }
  return Accept(BulletPhysicsBackend::ColliderOf(o, -1), f);
}

btVector3 WorldNormal(const btCollisionObject* o, const btVector3& n, bool inWorldSpace) {
  // A normal is a direction, so only the rotation is applied; the translation would bend it.
  return inWorldSpace ? n : o->getWorldTransform().getBasis() * n;
}

// The body a collider moves with, as the world holds it: a body's object, or
// the body a trigger rides on (none for a static collider). Searching the
// collider's ancestors for it cost more than the rest of a ray.
Rigidbody* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == 2) return static_cast<const PhysicsBodyProxy*>(o->getUserPointer())->body;
  const PhysicsBodyProxy* owner = static_cast<const PhysicsProxy*>(o->getUserPointer())->owner;
  return owner ? owner->body : nullptr;
}

void FillHit(RaycastHit& hit, Collider* c, const btCollisionObject* o, const Vector3& point, const btVector3& normal,
             const Vector3& dir, float distance) {
  Vector3 n = Vec3::Normalize(FromBt(normal));
  if (Vec3::Dot(n, dir) > 0) n = -n;  // two-sided mesh triangles: face the query
  hit.point = point;
  hit.normal = n;
  hit.distance = distance;
  hit.collider = c;
  hit.rigidbody = BodyOf(o);
  hit.transform = c->transform();
}

// Collects the colliders that contactTest finds touching the query object. The filter and the
// output list are held by reference, so both must outlive the call. A collider can be pushed once
// per contact point; the callers finish with SortUnique to remove the repeats.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
  Overlaps(const btCollisionObject* q, const QueryFilter& f, std::vector<Collider*>& o) : self(q), filter(f), out(o) {}
  // Replaces Bullet's own group and mask test, so the collision classes of the simulation do not
  // limit what an overlap query can find; only the QueryFilter does.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return MayAccept(proxy, filter); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points of pairs that are close but still apart. Those have a positive
    // distance and are no overlap; exact touching, distance 0, counts.
    if (cp.getDistance() > 0) return 0;
    // Bullet may put the query object on either side of the pair. The object and the child index
    // must both come from the other side, or a compound would be resolved to the wrong collider.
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
  // Ordering by serial puts repeats of a collider side by side, which std::unique needs, and makes
  // the result independent of the broadphase's order. The list is not cleared by the queries, so
  // entries the caller already had are sorted and merged too.
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace

namespace {

constexpr float kEps = 1e-9f;

// Every collider of a broadphase candidate that the filter lets through, with
// its shape and world transform (compound children one by one).
template <class F>
void ForEachCollider(const btCollisionObject* o, const QueryFilter& f, F&& visit) {
  // User index 1 means the object belongs to a single PhysicsProxy, index 2 to a body. An object
  // with any other index is passed over.
  if (o->getUserIndex() == 1) {
    Collider* c = static_cast<PhysicsProxy*>(o->getUserPointer())->collider;
    if (Accept(c, f)) visit(c, o->getCollisionShape(), o->getWorldTransform(), o);
    return;
  }
  if (o->getUserIndex() != 2) return;
  const auto* r = static_cast<const PhysicsBodyProxy*>(o->getUserPointer());
  // A body with one solid collider carries that collider's shape directly. The hit can only be
  // credited to it if there is exactly one child, hence the size check.
  if (!o->getCollisionShape()->isCompound()) {
    if (r->children.size() == 1 && Accept(r->children[0]->collider, f))
      visit(r->children[0]->collider, o->getCollisionShape(), o->getWorldTransform(), o);
    return;
  }
  const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
  // Child i of the compound corresponds to children[i]. Taking the smaller count keeps both
  // lookups in range if the two lists differ in length.
  int n = std::min(compound->getNumChildShapes(), static_cast<int>(r->children.size()));
  for (int i = 0; i < n; ++i) {
    Collider* c = r->children[static_cast<std::size_t>(i)]->collider;
    // The child transform is relative to the body, so it is applied after the object's world
    // transform to give the pose the solvers expect.
    if (Accept(c, f)) visit(c, compound->getChildShape(i), o->getWorldTransform() * compound->getChildTransform(i), o);
  }
}

template <class F>
struct Candidates final : btBroadphaseRayCallback {
  explicit Candidates(F& f) : visit(f) {}
  bool process(const btBroadphaseProxy* proxy) override {
    visit(proxy);
    return true;
  }
  F& visit;
};

// Walks the broadphase along from -> to (boxes grown by the moving shape's box).
template <class F>
void Traverse(btBroadphaseInterface* broadphase, const btVector3& from, const btVector3& to, const btVector3& lo,
              const btVector3& hi, F&& visit) {
  Candidates<F> cb(visit);
  btVector3 dir = (to - from).normalized();
  for (int i = 0; i < 3; ++i) {
    // The broadphase's slab test multiplies by these inverses, so a zero component gets a huge
    // value instead of a division by zero. The signs tell it which side of a box the ray meets
    // first on each axis.
    cb.m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
  }
  // This equals the length of from -> to and stays fixed during the walk. The walk does not
  // shorten after a hit, which is why Raycast prunes candidates itself with AabbEntry.
  cb.m_lambda_max = dir.dot(to - from);
  broadphase->rayTest(from, to, cb, lo, hi);
}

// A query's path for the tree walk: from `from` along unit `dir`, against
// boxes grown by the moving shape's box [lo, hi] about `from` (none for a
// ray). A box [mi, mx] is met where `from` enters [mi - hi, mx - lo].
struct Path {
  float nearFrom[3], farFrom[3], inverse[3];  // from + hi, from + lo, 1 / dir

  Path(const btVector3& from, const btVector3& dir, const btVector3& lo, const btVector3& hi) {
    for (int i = 0; i < 3; ++i) {
      nearFrom[i] = from[i] + hi[i];
      farFrom[i] = from[i] + lo[i];
      inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
    }
  }

  // Where the path enters the box within [0, reach]; BT_LARGE_FLOAT if it does not.
  float Entry(const btVector3& mi, const btVector3& mx, float reach) const {
    float t0 = 0, t1 = reach;
    for (int i = 0; i < 3; ++i) {
      float a = (mi[i] - nearFrom[i]) * inverse[i], b = (mx[i] - farFrom[i]) * inverse[i];
      if (a > b) std::swap(a, b);
      t0 = std::max(t0, a);
      t1 = std::min(t1, b);
    }
    return t0 <= t1 ? t0 : BT_LARGE_FLOAT;
  }
};

// Where the path enters a tree node.
inline float NodeEntry(const Path& path, const btDbvtNode* n, float reach) {
  return path.Entry(n->volume.Mins(), n->volume.Maxs(), reach);
}

// Leaves of both broadphase trees whose boxes the path enters no farther than
// `reach`, nearer boxes first. `reach` is read again at every node, so a
// closest-hit query that shortens it skips what lies beyond (Bullet's own
// walks keep the full length, or the whole box of a sweep).
template <class F>
void WalkNearestFirst(const btDbvtBroadphase& broadphase, std::vector<std::pair<const btDbvtNode*, float>>& stack,
                      const Path& path, const float& reach, F&& visit) {
  if (stack.size() < 64) stack.resize(64);
  std::size_t top = 0;
  for (const btDbvt& tree : broadphase.m_sets) {
    if (!tree.m_root) continue;
    const float t = NodeEntry(path, tree.m_root, reach);
    if (t <= reach) stack[top++] = {tree.m_root, t};
  }
  if (top == 2 && stack[0].second < stack[1].second) std::swap(stack[0], stack[1]);
  while (top > 0) {
    const auto [node, t0] = stack[--top];
    if (t0 > reach) continue;
    if (node->isleaf()) {
      // A moving body's leaf leads it: its own box decides.
      const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
      if (path.Entry(proxy->m_aabbMin, proxy->m_aabbMax, reach) <= reach) visit(proxy);
      continue;
    }
    const float ta = NodeEntry(path, node->childs[0], reach), tb = NodeEntry(path, node->childs[1], reach);
    if (top + 2 > stack.size()) stack.resize(stack.size() * 2);
    const bool aFirst = ta <= tb;
    const float tn = aFirst ? ta : tb, tf = aFirst ? tb : ta;
    if (tf <= reach) stack[top++] = {node->childs[aFirst ? 1 : 0], tf};
    if (tn <= reach) stack[top++] = {node->childs[aFirst ? 0 : 1], tn};
  }
}

// --- Exact rays (a ray starting inside the shape meets nothing) ---

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& half, float tMax, float& t, btVector3& n) {
  // Unlike AabbEntry, tNear starts far below zero, so an origin inside the box ends with a
  // negative tNear and is turned down at the end. Putting tMax into tFar rejects boxes beyond the
  // reach in the same comparison that rejects misses.
  float tNear = -BT_LARGE_FLOAT, tFar = tMax;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < kEps) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i], t2 = (half[i] - o[i]) / d[i];
    // The sign of the entry face: moving along +axis the ray enters through the low face, whose
    // normal is negative. With half extent 1, origin x = -3 and direction +x, t1 = 2 and t2 = 4,
    // giving t = 2 and normal (-1,0,0).
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0) return false;
  t = tNear;
  n = btVector3(0, 0, 0);
  n[axis] = sign;
  return true;
}

bool RaySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float tMax, float& t,
               btVector3& n) {
  btVector3 m = o - c;
  // With d of unit length the hit distances solve t*t + 2*b*t + cc = 0. From 5 units away straight
  // at a sphere of radius 1, b = -5, cc = 24 and disc = 1, so t = 4.
  float b = m.dot(d), cc = m.dot(m) - r * r;
  // cc <= 0 is an origin inside or on the sphere, b > 0 a ray heading away from the centre. Past
  // this test the smaller root is the entry point and is positive.
  if (cc <= 0 || b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  // t is written before the range check, so it holds a value even when the function returns false.
  // Callers must look at t only after a true result.
  t = -b - std::sqrt(disc);
  if (t > tMax) return false;
  n = (m + d * t).normalized();
  return true;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  btVector3 ab = b - a;
  float len2 = ab.length2();
  // A segment shrunk to a point would divide by zero; it yields a instead.
  float s = len2 > kEps ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * s;
}

bool RayCapsule(const btVector3& o, const btVector3& d, const btVector3& p0, const btVector3& p1, float r, float tMax,
                float& t, btVector3& n) {
  btVector3 axis = p1 - p0;
  float len = axis.length();
  if (len > kEps) {
    axis /= len;
    // The side: the ray and the origin without their components along the axis.
    btVector3 op = (o - p0) - axis * (o - p0).dot(axis);
    btVector3 dp = d - axis * d.dot(axis);
    float a = dp.dot(dp);
    if (a > kEps) {
      float b = op.dot(dp), c = op.dot(op) - r * r;
      float disc = b * b - a * c;
      if (disc < 0) return false;  // misses the whole cylinder, so the capsule too
      if (c > 0) {
        // From outside the cylinder: where the ray enters it decides.
        float tc = (-b - std::sqrt(disc)) / a;
        if (tc < 0) return false;  // the cylinder lies behind
        float along = (o - p0).dot(axis) + tc * d.dot(axis);
        if (along >= 0 && along <= len) {
          if (tc > tMax) return false;
          t = tc;
          n = (op + dp * tc).normalized();
          return true;
        }
        // Entering beyond an end, it can meet that end's cap first and no other part.
        return RaySphere(o, d, along < 0 ? p0 : p1, r, tMax, t, n);
      }
    }
  }
  if ((o - ClosestOnSegment(o, p0, p1)).length2() <= r * r) return false;
  float best = BT_LARGE_FLOAT;
  btVector3 bestN(0, 0, 0);
  float ts;
  btVector3 ns;
  if (RaySphere(o, d, p0, r, tMax, ts, ns) && ts < best) best = ts, bestN = ns;
  if (RaySphere(o, d, p1, r, tMax, ts, ns) && ts < best) best = ts, bestN = ns;
  if (best > tMax) return false;
  t = best;
  n = bestN;
  return true;
}

void CapsuleEnds(const btCapsuleShape* cap, const btTransform& xf, btVector3& p0, btVector3& p1) {
  // Bullet's half height reaches to the centre of each end sphere and leaves the radius out, so p0
  // and p1 are the ends of the inner segment.
  btVector3 axis = xf.getBasis().getColumn(cap->getUpAxis()) * cap->getHalfHeight();
  p0 = xf.getOrigin() - axis;
  p1 = xf.getOrigin() + axis;
}

// Mesh means no exact solution exists here; RayCollider then hands the shape to Bullet, whatever
// its type.
enum class Outcome { Miss, Hit, Mesh };

Outcome RayPrimitive(const btCollisionShape* shape, const btTransform& xf, const btVector3& from, const btVector3& dir,
                     float tMax, float& t, btVector3& n) {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btMatrix3x3& basis = xf.getBasis();
      // A rotation's transpose is its inverse and keeps lengths, so the distance found in the
      // box's frame is also the world distance.
      btVector3 o = xf.invXform(from), d = basis.transpose() * dir;
      btVector3 local;
      if (!RayBox(o, d, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), tMax, t, local))
        return Outcome::Miss;
      n = basis * local;
      return Outcome::Hit;
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return RaySphere(from, dir, xf.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), tMax, t, n)
                 ? Outcome::Hit
                 : Outcome::Miss;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* cap = static_cast<const btCapsuleShape*>(shape);
      btVector3 p0, p1;
      CapsuleEnds(cap, xf, p0, p1);
      return RayCapsule(from, dir, p0, p1, cap->getRadius(), tMax, t, n) ? Outcome::Hit : Outcome::Miss;
    }
    default: return Outcome::Mesh;
  }
}

// Nearest hit of a ray against one mesh collider, through Bullet.
struct MeshRay final : btCollisionWorld::RayResultCallback {
  // Storing the object makes hasHit() true, and returning the smaller fraction tells Bullet to
  // ignore anything farther along the ray.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = WorldNormal(r.m_collisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    return r.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
};

bool RayMesh(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf, const btVector3& from,
             const btVector3& dir, float tMax, float& t, btVector3& n) {
  MeshRay cb;
  btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), from + dir * tMax);
  btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, xf, cb);
  if (!cb.hasHit()) return false;
  // The ray was built only tMax long, so the fraction scales by tMax: 0.25 of a ray of length 8 is
  // 2.
  t = cb.m_closestHitFraction * tMax;
  n = cb.normal;
  return true;
}

bool RayCollider(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf,
                 const btVector3& from, const btVector3& dir, float tMax, float& t, btVector3& n) {
  Outcome out = RayPrimitive(shape, xf, from, dir, tMax, t, n);
  if (out == Outcome::Mesh) return RayMesh(o, shape, xf, from, dir, tMax, t, n);
  return out == Outcome::Hit;
}

// --- Capsule sweeps ---

struct Sweep {
  btVector3 p0, p1;  // capsule ends at the start
  float radius;
  btVector3 dir;
  float reach;
};

// The sweep as Bullet's own capsule cast, for the shapes Bullet solves.
struct BulletCapsule {
  btCapsuleShape shape;
  btTransform from, to;
};

BulletCapsule ToBulletCapsule(const Sweep& s) {
  const Vector3 p1 = FromBt(s.p0), axis = FromBt(s.p1) - p1, dir = FromBt(s.dir);
  const float length = Vec3::Magnitude(axis);
  const Quaternion rot = length > 1e-6f ? Quat::FromToRotation(Vec3::up, axis / length) : Quat::identity;
  const Vector3 mid = p1 + axis * 0.5f;
  return BulletCapsule{btCapsuleShape(s.radius, length), ToBt(mid, rot), ToBt(mid + dir * s.reach, rot)};
}

// Sweep against a sphere: a ray from the sphere's centre, backwards, against
// the capsule grown by the sphere's radius.
bool SweepSphere(const Sweep& s, const btVector3& c, float r, float tMax, float& t, btVector3& point, btVector3& n) {
  if (!RayCapsule(c, -s.dir, s.p0, s.p1, s.radius + r, tMax, t, n)) return false;
  // The normal from the grown capsule points towards the sphere, so it is recomputed to point from
  // the sphere to the mover. With a sphere of radius 1 at x = 5 and a capsule of radius 0.5
  // starting at x = 0 along +x, t = 3.5, the normal is (-1,0,0) and the point is at x = 4.
  btVector3 q = ClosestOnSegment(c, s.p0 + s.dir * t, s.p1 + s.dir * t);
  n = (q - c).normalized();
  point = c + n * r;
  return true;
}

// Closest points of segments p0-p1 and q0-q1 (Ericson, Real-Time Collision Detection 5.1.9).
void ClosestSegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1,
                           btVector3& onP, btVector3& onQ) {
  btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) {
  } else if (a <= kEps) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    float c = d1.dot(r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      float b = d1.dot(d2), denom = a * e - b * b;
      // Parallel segments have many closest pairs; s = 0 picks one, and t is then worked out from
      // it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      // Once t is clamped, s no longer fits it and must be solved again for that end of q. For p
      // (0,0,0)-(4,0,0) and q (1,3,0)-(2,1,0), s = 0.625 gives t = 1.5; clamping to 1 changes s to
      // 0.5, and the closest points are (2,0,0) and (2,1,0).
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  onP = p0 + d1 * s;
  onQ = q0 + d2 * t;
}

// First time the inside of segment p (moving along d) comes within R of the
// inside of segment q: their lines' distance changes linearly with time.
bool LineContact(const btVector3& p0, const btVector3& p1, const btVector3& d, const btVector3& q0,
                 const btVector3& q1, float R, float tMax, float& t) {
  btVector3 u = p1 - p0, v = q1 - q0;
  btVector3 n = u.cross(v);
  float len = n.length();
  // Near-parallel lines have no usable common normal. The first limit scales with the lengths, so
  // it depends on the angle alone. The callers' tests of segment ends cover those contacts.
  if (len < 1e-6f * std::sqrt(u.length2() * v.length2()) || len < kEps) return false;
  n /= len;
  float a = (p0 - q0).dot(n), b = d.dot(n);
  if (std::abs(a) <= R || a * b >= 0) return false;  // already within reach, or moving apart
  // a is the signed distance between the lines and b its rate of change; copysign aims for the
  // near side. With a = 5, R = 1 and b = -0.5, tc = 8, and the mirrored case a = -5, b = 0.5 gives
  // 8 as well.
  float tc = (std::copysign(R, a) - a) / b;
  if (tc < 0 || tc > tMax) return false;
  btVector3 onP, onQ;
  ClosestSegmentSegment(p0 + d * tc, p1 + d * tc, q0, q1, onP, onQ);
  // At tc the endless lines are R apart, but their closest points may lie beyond a segment's end,
  // which makes the segments farther apart than R. The small allowance absorbs rounding.
  if ((onP - onQ).length2() > (R * 1.001f) * (R * 1.001f) + 1e-8f) return false;  // closest points past an end
  t = tc;
  return true;
}

// Sweep of capsule s against a static capsule q0-q1 of radius rq.
bool SweepCapsuleCapsule(const Sweep& s, const btVector3& q0, const btVector3& q1, float rq, float tMax, float& t,
                         btVector3& point, btVector3& n) {
  float R = s.radius + rq, best = tMax, tc;
  {
    // Bounding spheres first: most candidates of a sweep pass beside it.
    const btVector3 mid = (s.p0 + s.p1) * 0.5f, m = (q0 + q1) * 0.5f;
    const float reach = R + 0.5f * ((s.p1 - s.p0).length() + (q1 - q0).length());
    btVector3 dummy;
    if ((m - mid).length2() > reach * reach && !RaySphere(mid, s.dir, m, reach, tMax, tc, dummy)) return false;
  }
  bool met = false;
  btVector3 dummy;
  btVector3 onP, onQ;
  ClosestSegmentSegment(s.p0, s.p1, q0, q1, onP, onQ);
  if ((onP - onQ).length2() <= R * R) return false;  // overlapping at the start
  if (RayCapsule(s.p0, s.dir, q0, q1, R, best, tc, dummy)) best = tc, met = true;
  if (RayCapsule(s.p1, s.dir, q0, q1, R, best, tc, dummy)) best = tc, met = true;
  if (RayCapsule(q0, -s.dir, s.p0, s.p1, R, best, tc, dummy)) best = tc, met = true;
  if (RayCapsule(q1, -s.dir, s.p0, s.p1, R, best, tc, dummy)) best = tc, met = true;
  if (LineContact(s.p0, s.p1, s.dir, q0, q1, R, best, tc)) best = tc, met = true;
  if (!met) return false;
  t = best;
  ClosestSegmentSegment(s.p0 + s.dir * t, s.p1 + s.dir * t, q0, q1, onP, onQ);
  n = (onP - onQ).normalized();
  point = onQ + n * rq;
  return true;
}

// Sweep of capsule s against a box (half extents h, pose xf), worked in the box's frame.
bool SweepCapsuleBox(const Sweep& s, const btTransform& xf, const btVector3& h, float tMax, float& t,
                     btVector3& point, btVector3& n) {
  // Bounding spheres first: most candidates of a sweep are nowhere near it.
  {
    btVector3 mid = (s.p0 + s.p1) * 0.5f;
    float reach = h.length() + s.radius + (s.p1 - s.p0).length() * 0.5f, tc;
    btVector3 dummy;
    btVector3 m = xf.getOrigin() - mid;
    // RaySphere reports nothing when it starts inside the sphere, so the distance test has to come
    // first, or a box already close to the capsule would be dropped.
    if (m.length2() > reach * reach && !RaySphere(mid, s.dir, xf.getOrigin(), reach, tMax, tc, dummy)) return false;
  }
  const btMatrix3x3& basis = xf.getBasis();
  btVector3 p0 = xf.invXform(s.p0), p1 = xf.invXform(s.p1), d = basis.transpose() * s.dir;
  float r = s.radius;
  float best = tMax;
  bool met = false;
  btVector3 bestPoint, bestN;
  btVector3 vertex[8];
  // Bit 0 of the index picks the x side, bit 1 y and bit 2 z: vertex 5 is (+x, -y, +z). The pairs
  // in kEdges differ in exactly one bit, four along each axis.
  for (int i = 0; i < 8; ++i) vertex[i] = btVector3(i & 1 ? h.x() : -h.x(), i & 2 ? h.y() : -h.y(), i & 4 ? h.z() : -h.z());
  // Start overlap: the segment within r of the box is not reported.
  for (const btVector3* p : {&p0, &p1}) {
    btVector3 c(std::clamp(p->x(), -h.x(), h.x()), std::clamp(p->y(), -h.y(), h.y()), std::clamp(p->z(), -h.z(), h.z()));
    if ((*p - c).length2() <= r * r) return false;
  }
  // 1. Ends of the capsule against the box faces grown by r.
  for (const btVector3* p : {&p0, &p1}) {
    for (int axis = 0; axis < 3; ++axis) {
      btVector3 grown = h;
      grown[axis] += r;
      float tc;
      btVector3 fn;
      // The box is grown along one axis only, and only hits on the two faces that moved count;
      // rounded edges and corners are left to the steps below. With h.x = 1, r = 0.5 and an end at
      // x = -4 moving +x, tc = 2.5, the end stops at x = -1.5 and the contact point is x = -1.
      if (RayBox(*p, d, grown, best, tc, fn) && fn[axis] != 0) {
        best = tc, met = true;
        bestN = fn;
        bestPoint = *p + d * tc - fn * r;
      }
    }
  }
  // 2. Box corners against the moving capsule (ends and sides).
  for (const btVector3& v : vertex) {
    float tc;
    btVector3 dummy;
    // Seen from the capsule the corner moves backwards, hence -d. The normal runs from the corner
    // to the nearest point of the capsule's axis at that time.
    if (RayCapsule(v, -d, p0, p1, r, best, tc, dummy)) {
      best = tc, met = true;
      btVector3 q = ClosestOnSegment(v, p0 + d * tc, p1 + d * tc);
      bestN = (q - v).normalized();
      bestPoint = v;
    }
  }
  // 3. Box edges against the capsule: its ends meeting an edge's rounding, or its side crossing an edge.
  static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                    {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (const auto& e : kEdges) {
    const btVector3& q0 = vertex[e[0]];
    const btVector3& q1 = vertex[e[1]];
    float tc;
    btVector3 dummy;
    for (const btVector3* p : {&p0, &p1}) {
      if (RayCapsule(*p, d, q0, q1, r, best, tc, dummy)) {
        best = tc, met = true;
        btVector3 at = *p + d * tc;
        bestPoint = ClosestOnSegment(at, q0, q1);
        bestN = (at - bestPoint).normalized();
      }
    }
    if (LineContact(p0, p1, d, q0, q1, r, best, tc)) {
      best = tc, met = true;
      btVector3 onP, onQ;
      ClosestSegmentSegment(p0 + d * tc, p1 + d * tc, q0, q1, onP, onQ);
      bestPoint = onQ;
      bestN = (onP - onQ).normalized();
    }
  }
  if (!met) return false;
  t = best;
  // The point needs the full pose, the normal only its rotation. t needs no conversion because the
  // change of frame keeps lengths.
  point = xf * bestPoint;
  n = basis * bestN;
  return true;
}

struct MeshSweep final : btCollisionWorld::ConvexResultCallback {
  // For sweeps hasHit() looks at the fraction, so storing it is enough to record a hit. The point
  // is passed on unchanged as a world position; only the normal may still need turning.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    m_closestHitFraction = r.m_hitFraction;
    point = r.m_hitPointLocal;
    normal = WorldNormal(r.m_hitCollisionObject, r.m_hitNormalLocal, normalInWorldSpace);
    return r.m_hitFraction;
  }
  btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

bool SweepCollider(const Sweep& s, const btCollisionObject* o, const btCollisionShape* shape, const btTransform& xf,
                   float tMax, float& t, btVector3& point, btVector3& n) {
  switch (shape->getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      return SweepSphere(s, xf.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), tMax, t, point, n);
    case BOX_SHAPE_PROXYTYPE:
      return SweepCapsuleBox(s, xf, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), tMax, t, point,
                             n);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* cap = static_cast<const btCapsuleShape*>(shape);
      btVector3 q0, q1;
      CapsuleEnds(cap, xf, q0, q1);
      return SweepCapsuleCapsule(s, q0, q1, cap->getRadius(), tMax, t, point, n);
    }
    default: break;
  }
  BulletCapsule capsule = ToBulletCapsule(s);
  if (shape->isConvex()) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btContinuousConvexCollision cast(&capsule.shape, static_cast<const btConvexShape*>(shape), &simplex, &epa);
    btConvexCast::CastResult result;
    if (!cast.calcTimeOfImpact(capsule.from, capsule.to, xf, xf, result) || result.m_normal.length2() < 1e-4f) return false;
    t = result.m_fraction * s.reach;
    if (t > tMax) return false;
    point = result.m_hitPoint;
    n = result.m_normal.normalized();
    return true;
  }
  MeshSweep cb;
  btCollisionWorld::objectQuerySingle(&capsule.shape, capsule.from, capsule.to, const_cast<btCollisionObject*>(o), shape, xf, cb, 0);
  if (!cb.hasHit()) return false;
  t = cb.m_closestHitFraction * s.reach;
  point = cb.point;
  n = cb.normal;
  return t <= tMax;
}

}  // namespace

bool BulletPhysicsBackend::Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
                                   RaycastHit& hit) {
  world_->BoxMoved();
  btVector3 from = ToBt(origin), d = ToBt(dir);
  float best = maxDistance;
  Collider* bestCollider = nullptr;
  const btCollisionObject* bestObject = nullptr;
  btVector3 bestNormal(0, 0, 0);
  const btVector3 none(0, 0, 0);
  WalkNearestFirst(*broadphase_, walkStack_, Path(from, d, none, none), best, [&](const btBroadphaseProxy* proxy) {
    ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), f,
                    [&](Collider* c, const btCollisionShape* shape, const btTransform& xf, const btCollisionObject* o) {
                      float t;
                      btVector3 n;
                      if (RayCollider(o, shape, xf, from, d, best, t, n) &&
                          (t < best || (t == best && bestCollider && c->serial() < bestCollider->serial()))) {
                        best = t;
                        bestCollider = c;
                        bestObject = o;
                        bestNormal = n;
                      }
                    });
  });
  if (!bestCollider) return false;
  FillHit(hit, bestCollider, bestObject, origin + dir * best, bestNormal, dir, best);
  return true;
}

void BulletPhysicsBackend::RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance,
                                      const QueryFilter& f, std::vector<RaycastHit>& out) {
  world_->BoxMoved();
  btVector3 from = ToBt(origin), d = ToBt(dir), to = from + d * maxDistance;
  btVector3 zero(0, 0, 0);
  Traverse(broadphase_.get(), from, to, zero, zero, [&](const btBroadphaseProxy* proxy) {
    ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), f,
                    [&](Collider* c, const btCollisionShape* shape, const btTransform& xf, const btCollisionObject* o) {
                      float t;
                      btVector3 n;
                      if (!RayCollider(o, shape, xf, from, d, maxDistance, t, n)) return;
                      RaycastHit h;
                      FillHit(h, c, o, origin + dir * t, n, dir, t);
                      out.push_back(h);
                    });
  });
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->serial() < b.collider->serial();
  });
}

bool BulletPhysicsBackend::SweepCapsule(const Vector3& p1, const Vector3& p2, float radius, const Vector3& dir,
                                        float maxDistance, const QueryFilter& f, RaycastHit& hit) {
  world_->BoxMoved();
  const Sweep s{ToBt(p1), ToBt(p2), radius, ToBt(dir), maxDistance};
  // The capsule's own box about its middle.
  const btVector3 mid = (s.p0 + s.p1) * 0.5f, r(radius, radius, radius);
  btVector3 lo = s.p0, hi = s.p0;
  lo.setMin(s.p1);
  hi.setMax(s.p1);
  lo -= mid + r;
  hi += r - mid;
  float best = maxDistance;
  Collider* bestCollider = nullptr;
  const btCollisionObject* bestObject = nullptr;
  btVector3 bestPoint(0, 0, 0), bestNormal(0, 0, 0);
  // Nearest boxes first: in a crowd the first hits end the search, and only
  // what could still be nearer is swept against.
  WalkNearestFirst(*broadphase_, walkStack_, Path(mid, s.dir, lo, hi), best,
                   [&](const btBroadphaseProxy* proxy) {
    ForEachCollider(static_cast<const btCollisionObject*>(proxy->m_clientObject), f,
                    [&](Collider* c, const btCollisionShape* shape, const btTransform& xf, const btCollisionObject* o) {
                      float t;
                      btVector3 point, n;
                      if (SweepCollider(s, o, shape, xf, best, t, point, n) &&
                          (t < best || (t == best && bestCollider && c->serial() < bestCollider->serial()))) {
                        best = t;
                        bestCollider = c;
                        bestObject = o;
                        bestPoint = point;
                        bestNormal = n;
                      }
                    });
  });
  if (!bestCollider) return false;
  FillHit(hit, bestCollider, bestObject, FromBt(bestPoint), bestNormal, dir, best);
  return true;
}

void BulletPhysicsBackend::OverlapSphere(const Vector3& center, float radius, const QueryFilter& f,
                                         std::vector<Collider*>& out) {
  world_->BoxMoved();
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
  world_->BoxMoved();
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
