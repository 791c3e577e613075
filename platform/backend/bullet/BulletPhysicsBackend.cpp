// Registration, placement, stepping and contacts of the Bullet backend.
// Queries live in BulletQueries.cpp, shapes in BulletShapes.cpp.
#include "platform/backend/bullet/BulletPhysicsBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/WorkerPool.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

// Ties a CharacterJoint to its Bullet constraint. The constraint holds references to the Bullet
// bodies of a and b, so it is dropped whenever either of them is rebuilt or removed, and
// UpdateJoint makes it anew. It can also exist while out of the world, when the joint is switched
// off.
struct PhysicsJointProxy {
  CharacterJoint* joint = nullptr;
  Ref<Rigidbody> own;  // the joint object's body, found once
  std::unique_ptr<btConeTwistConstraint> constraint;
  PhysicsBodyProxy* a = nullptr;
  PhysicsBodyProxy* b = nullptr;
  bool inWorld = false;
};

namespace {

// userIndex of our collision objects.
constexpr int kTagProxy = 1;
// The tag says what the user pointer is: a PhysicsProxy for kTagProxy, a PhysicsBodyProxy for
// kTagBody. ColliderOf and OwnerBodyOf cast by it, so pointer and tag must be set together.
constexpr int kTagBody = 2;

// Collision classes (see the header).
constexpr int kStatic = 1, kDynamic = 2, kKinematic = 4, kStaticTrigger = 8, kBodyTrigger = 16;
constexpr int kAllClasses = kStatic | kDynamic | kKinematic | kStaticTrigger | kBodyTrigger;

// Which classes a class wants to meet. Both sides have to agree, so leaving a class out on one
// side is enough: a static collider leaves out static triggers, and those two do not pair although
// neither moves by itself. Dynamic bodies and triggers carried by a body accept every class.
int MaskOf(int group) {
  switch (group) {
    case kStatic: return kDynamic | kBodyTrigger;
    case kKinematic: return kDynamic | kStaticTrigger | kBodyTrigger;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
    default: return kAllClasses;
  }
}

constexpr float kFriction = 0.6f;

// Seconds on the ground after which a quick sleeper's sleep speeds have doubled.
constexpr float kLoosenAfter = 0.75f;

// The length of each column is the scale along that axis. The sign is lost: a mirrored axis of -2
// gives 2.
Vector3 ScaleOf(const Matrix4& m) {
  return Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
}

// Dot products of unit columns above this are not square (sheared).
constexpr float kSquare = 1e-4f;

// The rotation of a world matrix: its columns with the scale taken out. The
// transform's own rotation where they are not a rotation (a zero or mirrored
// scale, or a rotated child under an unevenly scaled parent).
btMatrix3x3 RotationOf(const Transform* t, const Matrix4& m, const Vector3& scale) {
  if (scale.x > 1e-6f && scale.y > 1e-6f && scale.z > 1e-6f) {
    const Vector3 x = Vector3(m[0]) / scale.x, y = Vector3(m[1]) / scale.y, z = Vector3(m[2]) / scale.z;
    if (std::abs(glm::dot(x, y)) < kSquare && std::abs(glm::dot(x, z)) < kSquare &&
        std::abs(glm::dot(y, z)) < kSquare && glm::dot(glm::cross(x, y), z) > 0)
      return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  }
  return btMatrix3x3(ToBt(t->rotation()));
}

// World pose of an object from its world matrix.
btTransform ObjectPose(const Transform* t, const Matrix4& m, const Vector3& scale) {
  return btTransform(RotationOf(t, m, scale), ToBt(Vector3(m[3])));
}

// World pose of a collider's shape: its object's rotation, at its centre.
btTransform ColliderPose(const Collider* c, const Matrix4& m) {
  Vector3 center = Vector3(m * Vector4(c->shape().center, 1.0f));
  return btTransform(RotationOf(c->transform(), m, ScaleOf(m)), ToBt(center));
}

// Compares bytes, so a matrix that was not touched is found equal without any tolerance, and one
// holding a NaN does not count as changed every frame.
bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof(Matrix4)) == 0; }

// Relative difference per axis under which a shape keeps the scale it was
// built at. Scales read back from rotated bones wobble by a few float steps
// (~1e-7 relative, up to ~1e-6 down a limb chain) every frame; an exact
// compare rebuilt those bodies each frame. 1e-4 is a tenth of a millimetre on
// a metre-long shape: no contact can tell, and a real scale change is larger.
constexpr float kScaleTolerance = 1e-4f;

// Below this many bodies a job's hand-off costs more than it saves.
constexpr std::size_t kMinBodiesPerSyncJob = 48;

// The tolerance grows with the larger value: 1 and 1.00005 are the same, 1 and 1.001 are not, and
// 0 equals 0. Callers compare with the scale the shape was built at, not with last frame's, so a
// slow drift still ends in a rebuild.
bool SameScale(const Vector3& a, const Vector3& b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > kScaleTolerance * std::max(std::abs(a[i]), std::abs(b[i]))) return false;
  return true;
}

// A root has depth 0 and its child 1. SortDynamic uses this to put parents ahead of their
// children.
int Depth(const Transform* t) {
  int d = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
  return d;
}

// Drops the first occurrence of `item` without keeping order.
template <class T>
void SwapErase(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  *it = v.back();
  v.pop_back();
}

// Destroys the item as well, since the vector owns it, so it has to be the last step of a removal.
// The order of the others stays, and with it the order in which SyncStructure updates the joints.
template <class T>
void OrderedErase(std::vector<std::unique_ptr<T>>& v, T* item) {
  auto it = std::find_if(v.begin(), v.end(), [item](const std::unique_ptr<T>& p) { return p.get() == item; });
  if (it != v.end()) v.erase(it);
}

// Colliders of one body, or of bodies sharing a collision group, never pair;
// everything else follows the class masks.
struct PairFilter final : btOverlapFilterCallback {
  // This callback replaces Bullet's own mask test, so it has to make that test itself, and both
  // sides must accept. After that an object without a body pairs freely. Group 0 means no group:
  // two bodies in group 3 do not pair, two in group 0 do.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    PhysicsBodyProxy* b0 = BulletPhysicsBackend::OwnerBodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysicsBodyProxy* b1 = BulletPhysicsBackend::OwnerBodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!b0 || !b1) return true;
    return b0 != b1 && (b0->group == 0 || b0->group != b1->group);
  }
};

// Speed of a point of a body as it came into the step (the solver has already
// stopped it by the time contacts are read).
btVector3 PointVelocity(const btCollisionObject* o, const btVector3& point) {
  const btRigidBody* rb = btRigidBody::upcast(o);
  if (!rb) return btVector3(0, 0, 0);
  btVector3 rel = point - rb->getCenterOfMassPosition();
  // Step records the velocities only for dynamic bodies. A kinematic one is not slowed by
  // contacts, so its current velocity serves.
  if (o->getUserIndex() == kTagBody && !rb->isKinematicObject()) {
    const auto* r = static_cast<const PhysicsBodyProxy*>(o->getUserPointer());
    return r->preVelocity + r->preAngular.cross(rel);
  }
  return rb->getVelocityInLocalPoint(rel);
}

}  // namespace

std::unique_ptr<PhysicsBackend> CreateBulletPhysicsBackend(const PhysicsConfig& config) {
  return std::make_unique<BulletPhysicsBackend>(config);
}

BulletPhysicsBackend::BulletPhysicsBackend(const PhysicsConfig& config) : config_(config) {
  collisionConfig_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(collisionConfig_.get());
  broadphase_ = std::make_unique<CrowdBroadphase>(kKinematic);
  pairFilter_ = std::make_unique<PairFilter>();
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<BulletWorld>(dispatcher_.get(), static_cast<CrowdBroadphase*>(broadphase_.get()),
                                         solver_.get(), collisionConfig_.get());
  world_->setGravity(ToBt(config_.gravity));
  world_->getSolverInfo().m_numIterations = std::max(1, config_.solverIterations);
  // Static objects are re-boxed when they move; only awake ones every step.
  world_->setForceUpdateAllAabbs(false);
  queryObject_ = std::make_unique<btCollisionObject>();
}

BulletPhysicsBackend::~BulletPhysicsBackend() {
  // Constraints go before the bodies they refer to. Each component's link back is cleared too, so
  // that a later RemoveCollider, RemoveBody or RemoveJoint finds null and returns at once.
  for (auto& j : joints_) {
    if (j->inWorld) world_->removeConstraint(j->constraint.get());
    j->joint->backendData = nullptr;
  }
  for (PhysicsProxy* p : ownObjects_) world_->removeCollisionObject(p->object.get());
  for (auto& r : bodies_) {
    if (r->inWorld) world_->removeRigidBody(r->rb.get());
    r->body->SetProxy(nullptr);
  }
  for (auto& p : proxies_) p->collider->SetProxy(nullptr);
}

Collider* BulletPhysicsBackend::ColliderOf(const btCollisionObject* o, int childIndex) {
  if (o->getUserIndex() == kTagProxy) return static_cast<PhysicsProxy*>(o->getUserPointer())->collider;
  if (o->getUserIndex() != kTagBody) return nullptr;
  // The index counts children only when the body has a compound shape. A body with one collider
  // uses that collider's shape directly, and Bullet then reports -1 or an index within that shape,
  // so the last line falls back to the only child. With several children and no usable index the
  // answer is null.
  const auto& children = static_cast<PhysicsBodyProxy*>(o->getUserPointer())->children;
  if (childIndex >= 0 && childIndex < static_cast<int>(children.size()))
    return children[static_cast<std::size_t>(childIndex)]->collider;
  return children.size() == 1 ? children[0]->collider : nullptr;
}

PhysicsBodyProxy* BulletPhysicsBackend::OwnerBodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kTagBody) return static_cast<PhysicsBodyProxy*>(o->getUserPointer());
  if (o->getUserIndex() == kTagProxy) return static_cast<PhysicsProxy*>(o->getUserPointer())->owner;
  return nullptr;
}

// --- Registration -----------------------------------------------------------

void BulletPhysicsBackend::AddCollider(Collider* c) {
  if (c->proxy()) return;
  auto p = std::make_unique<PhysicsProxy>();
  p->collider = c;
  c->SetProxy(p.get());
  MarkPending(p.get());
  proxies_.push_back(std::move(p));
}

void BulletPhysicsBackend::RemoveCollider(Collider* c) {
  PhysicsProxy* p = c->proxy();
  if (!p) return;
  // The proxy owns the shape, so it leaves the world and its body before it is destroyed. The
  // lists that may still hold its raw pointer are cleared next.
  Unplace(p);
  if (p->pending) SwapErase(pending_, p);
  SwapErase(rescale_, p);
  c->SetProxy(nullptr);
  OrderedErase(proxies_, p);
}

void BulletPhysicsBackend::ColliderChanged(Collider* c) {
  PhysicsProxy* p = c->proxy();
  if (!p) return;
  Unplace(p);
  // The old shape stays in place until EnsureShape has built a new one.
  p->shapeStale = true;
  MarkPending(p);
}

void BulletPhysicsBackend::AddBody(Rigidbody* b) {
  if (b->proxy()) return;
  auto r = std::make_unique<PhysicsBodyProxy>();
  r->body = b;
  r->transform = b->transform();
  r->targeted = b->hasMoveTarget();
  anyTargeted_ |= r->targeted;
  r->order = nextBodyOrder_++;
  b->SetProxy(r.get());
  MarkDirty(r.get());
  bodies_.push_back(std::move(r));
}

void BulletPhysicsBackend::RemoveBody(Rigidbody* b) {
  PhysicsBodyProxy* r = b->proxy();
  if (!r) return;
  if (r->sleepBoost > 0) --quickSleepers_;
  r->sleepBoost = 0;
  Vector3 v(0.0f), w(0.0f);
  if (r->rb) {
    world_->SettleSpeed(r);
    v = FromBt(r->rb->getLinearVelocity());
    w = FromBt(r->rb->getAngularVelocity());
  }
  DropJointsOf(r);
  TakeOutOfWorld(r);
  // Its colliders find their new place (static, or waiting for the body) at the next sync.
  for (PhysicsProxy* p : r->children) {
    p->body = nullptr;
    p->child = -1;
    MarkPending(p);
  }
  r->children.clear();
  for (std::size_t i = 0; i < ownObjects_.size();) {
    PhysicsProxy* p = ownObjects_[i];
    if (p->owner != r) {
      ++i;
      continue;
    }
    Unplace(p);  // swaps another proxy into slot i
    MarkPending(p);
  }
  if (r->dirty) SwapErase(dirtyBodies_, r);
  SwapErase(moved_, r);
  world_->Forget(r);
  std::erase(dynamicOrder_, r);
  std::erase(placed_, r);
  syncJobsMade_ = 0;
  b->SetProxy(nullptr);
  b->SetVelocity(v);
  b->SetAngularVelocity(w);
  OrderedErase(bodies_, r);
}

void BulletPhysicsBackend::BodyChanged(Rigidbody* b) {
  if (PhysicsBodyProxy* r = b->proxy()) MarkDirty(r);
}

void BulletPhysicsBackend::BodyTargeted(Rigidbody* b) {
  if (PhysicsBodyProxy* r = b->proxy()) {
    r->targeted = true;
    anyTargeted_ = true;
  }
}

void BulletPhysicsBackend::AddJoint(CharacterJoint* j) {
  if (j->backendData) return;
  auto jp = std::make_unique<PhysicsJointProxy>();
  jp->joint = j;
  j->backendData = jp.get();
  joints_.push_back(std::move(jp));
  // Only asks for a sync: the constraint needs both bodies in the world, which UpdateJoint checks
  // once they are settled.
  structureChanged_ = true;
}

void BulletPhysicsBackend::RemoveJoint(CharacterJoint* j) {
  auto* jp = static_cast<PhysicsJointProxy*>(j->backendData);
  if (!jp) return;
  // The world must let go of the constraint before Unlink frees it.
  if (jp->inWorld) world_->removeConstraint(jp->constraint.get());
  if (jp->constraint) Unlink(jp);
  j->backendData = nullptr;
  OrderedErase(joints_, jp);
}

void BulletPhysicsBackend::SetGravity(const Vector3& g) {
  config_.gravity = g;
  world_->setGravity(ToBt(g));
  for (auto& r : bodies_)
    if (r->rb && !r->kinematic && r->body->useGravity()) r->rb->activate(true);
}

void BulletPhysicsBackend::MarkPending(PhysicsProxy* p) {
  // The flag keeps a proxy from entering the list twice. RemoveCollider relies on this, as it
  // takes out only one entry.
  if (!p->pending) {
    p->pending = true;
    pending_.push_back(p);
  }
  structureChanged_ = true;
}

void BulletPhysicsBackend::MarkDirty(PhysicsBodyProxy* r) {
  if (!r->dirty) {
    r->dirty = true;
    dirtyBodies_.push_back(r);
  }
  structureChanged_ = true;
}

// --- Structure --------------------------------------------------------------

void BulletPhysicsBackend::SyncStructure() {
  if (!structureChanged_) return;
  // Cleared before the work starts, so a change made during the sync asks for another pass. The
  // loops below go by index because steps 1 and 2 can append to dirtyBodies_, which would break
  // iterators.
  structureChanged_ = false;
  // 1. New bodies take in the colliders below them placed before they came.
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
    PhysicsBodyProxy* r = dirtyBodies_[i];
    // Done once per body proxy. A rebuild for a changed setting does not need it, as the colliders
    // already know their body.
    if (r->fresh) {
      r->fresh = false;
      RehomeColliders(r);
    }
  }
  // 2. Colliders find their place.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    pending_[i]->pending = false;
    Place(pending_[i]);
  }
  pending_.clear();
  // 3. Bodies whose colliders or settings changed are rebuilt.
  for (std::size_t i = 0; i < dirtyBodies_.size(); ++i) {
    dirtyBodies_[i]->dirty = false;
    Rebuild(dirtyBodies_[i]);
  }
  dirtyBodies_.clear();
  // 4. Joints follow their bodies in and out.
  for (auto& j : joints_) UpdateJoint(j.get());
  if (orderStale_) SortDynamic();
}

void BulletPhysicsBackend::RehomeColliders(PhysicsBodyProxy* r) {
  for (Collider* c : r->body->gameObject()->GetComponentsInChildren<Collider>()) {
    PhysicsProxy* p = c->proxy();
    // Colliders below a nested Rigidbody answer to that one and are left alone. The others may be
    // static objects, or children of a body further up, and are placed again under this one.
    if (!p || p->body == r || c->attachedRigidbody() != r->body) continue;
    Unplace(p);
    MarkPending(p);
  }
}

bool BulletPhysicsBackend::EnsureShape(PhysicsProxy* p, const Vector3& scale) {
  // Reuses the shape while nothing but a tiny scale wobble has changed. If building fails, the old
  // shape is kept and false tells the caller to leave the collider out.
  if (p->shape && !p->shapeStale && SameScale(scale, p->shapeScale)) return true;
  auto shape = BuildBulletShape(p->collider->shape(), scale, dynamic_cast<const MeshCollider*>(p->collider), *p);
  if (!shape) return false;
  p->shape = std::move(shape);
  p->shapeScale = scale;
  p->shapeStale = false;
  return true;
}

void BulletPhysicsBackend::Place(PhysicsProxy* p) {
  Collider* c = p->collider;
  // A collider may be in the world as its own object or as part of a body, but not as both. An
  // inactive one is skipped here.
  if (p->object || p->body || !c->isActiveAndEnabled()) return;
  Rigidbody* body = c->attachedRigidbody();
  PhysicsBodyProxy* r = body ? body->proxy() : nullptr;
  // Placing it as static would leave an immovable obstacle where a body belongs. When the body is
  // added, RehomeColliders puts the collider back in the queue.
  if (body && !r) return;  // its body is switched off: wait for it
  // A trigger gets its own object even under a body: inside the body's shape it would collide like
  // a solid. SyncOwnObject then keeps it at its transform.
  if (c->isTrigger() || !r) {
    PlaceOwnObject(p, r);
    return;
  }
  // Joining a body only enters the list; the shape is made when Rebuild runs in step 3 of the same
  // sync.
  p->body = r;
  r->children.push_back(p);
  MarkDirty(r);
}

void BulletPhysicsBackend::PlaceOwnObject(PhysicsProxy* p, PhysicsBodyProxy* owner) {
  Collider* c = p->collider;
  const Matrix4& m = c->transform()->localToWorldMatrix();
  if (!EnsureShape(p, ScaleOf(m))) return;  // nothing to collide with
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(p->shape.get());
  obj->setWorldTransform(ColliderPose(c, m));
  obj->setUserPointer(p);
  obj->setUserIndex(kTagProxy);
  obj->setFriction(kFriction);
  int group = kStatic;
  if (c->isTrigger()) {
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    group = owner ? kBodyTrigger : kStaticTrigger;
  } else {
    obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Sleeping bodies resting on it cost no narrow phase.
    obj->setActivationState(ISLAND_SLEEPING);
  }
  world_->addCollisionObject(obj.get(), group, MaskOf(group));
  p->owner = owner;
  p->seen = m;
  p->object = std::move(obj);
  // Remembers the slot so that Unplace can remove the proxy without searching.
  p->ownIndex = ownObjects_.size();
  ownObjects_.push_back(p);
}

// Bullet leaves bodies asleep on a floor that vanishes; wake what touches it.
void BulletPhysicsBackend::WakeTouching(const btCollisionObject* o) {
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

void BulletPhysicsBackend::Unplace(PhysicsProxy* p) {
  if (p->object) {
    // Has to come before the removal, which destroys the contact manifolds that WakeTouching
    // reads.
    WakeTouching(p->object.get());
    world_->removeCollisionObject(p->object.get());
    // The last proxy fills the gap. Removing A from A, B, C moves C to slot 0, so C's index must
    // change too. If p is the last one, it is written onto itself and then popped.
    PhysicsProxy* last = ownObjects_.back();
    ownObjects_[p->ownIndex] = last;
    last->ownIndex = p->ownIndex;
    ownObjects_.pop_back();
    p->object.reset();
    p->owner = nullptr;
  }
  if (p->body) {
    PhysicsBodyProxy* r = p->body;
    std::erase(r->children, p);
    // Out until rebuilt: its compound still points at this collider's shape.
    TakeOutOfWorld(r);
    MarkDirty(r);
    p->body = nullptr;
    p->child = -1;
  }
}

void BulletPhysicsBackend::TakeOutOfWorld(PhysicsBodyProxy* r) {
  if (!r->inWorld) return;
  WakeTouching(r->rb.get());
  world_->removeRigidBody(r->rb.get());
  r->inWorld = false;
  // Marks that the Bullet body still holds a valid simulated pose although it is out of the world;
  // Rebuild then keeps that pose for a dynamic body.
  r->suspended = true;
  orderStale_ = true;
}

void BulletPhysicsBackend::Rebuild(PhysicsBodyProxy* r) {
  Rigidbody* b = r->body;
  // A kinematic body follows its object, so it takes the object's pose; only a
  // dynamic one keeps the pose the simulation gave it.
  bool keepPose = (r->inWorld || r->suspended) && r->rb && !b->isKinematic();
  ++rebuilds_;
  r->restSaved = false;
  if (r->inWorld) world_->removeRigidBody(r->rb.get());
  r->inWorld = false;
  r->suspended = false;
  orderStale_ = true;

  // Phase 1: the shape, children in serial order, placed relative to the
  // object. One collider is the body's shape itself, with the body's frame at
  // its centre (no compound: cheaper contacts, and the centre of mass where
  // the shape is); several make a compound in the object's frame.
  const Transform* t = b->transform();
  const Matrix4& m = t->localToWorldMatrix();
  btTransform objectPose = keepPose ? r->rb->getWorldTransform() * r->offsetInverse : ObjectPose(t, m, ScaleOf(m));
  Seen(r);
  r->scale = ScaleOf(m);
  std::sort(r->children.begin(), r->children.end(),
            [](const PhysicsProxy* x, const PhysicsProxy* y) { return x->collider->serial() < y->collider->serial(); });
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(r->children.size()));
  btTransform toObject = objectPose.inverse();
  std::vector<PhysicsProxy*> kept;
  kept.reserve(r->children.size());
  btTransform single = btTransform::getIdentity();
  for (PhysicsProxy* p : r->children) {
    const Matrix4& cm = p->collider->transform()->localToWorldMatrix();
    if (!EnsureShape(p, ScaleOf(cm))) {
      p->body = nullptr;  // an empty mesh: placed again when it changes
      continue;
    }
    p->child = static_cast<int>(kept.size());
    kept.push_back(p);
    single = toObject * ColliderPose(p->collider, cm);
    compound->addChildShape(single, p->shape.get());
  }
  r->children.swap(kept);
  bool one = r->children.size() == 1;
  r->offset = one ? single : btTransform::getIdentity();
  r->offsetInverse = r->offset.inverse();
  btCollisionShape* shape = one ? r->children[0]->shape.get() : compound.get();
  btTransform pose = objectPose * r->offset;

  // Phase 2: the Bullet body, created on first placement with the component's values.
  if (!r->rb) {
    Vector3 v = b->velocity(), w = b->angularVelocity();
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
    info.m_startWorldTransform = pose;
    info.m_friction = kFriction;
    r->rb = std::make_unique<btRigidBody>(info);
    r->rb->setUserPointer(r);
    r->rb->setUserIndex(kTagBody);
    r->rb->setLinearVelocity(ToBt(v));
    r->rb->setAngularVelocity(ToBt(w));
  } else {
    r->rb->setCollisionShape(shape);
  }
  r->compound = std::move(compound);
  DropJointsOf(r);  // their frames depend on the body's frame
  if (r->children.empty()) return;  // no shape: stays out, and so do its joints

  // Phase 3: settings, then into the world.
  r->rb->setWorldTransform(pose);
  if (!keepPose) r->rb->setInterpolationWorldTransform(pose);
  ApplyBodySettings(r);
  int group = r->kinematic ? kKinematic : kDynamic;
  world_->addRigidBody(r->rb.get(), group, MaskOf(group));
  r->inWorld = true;
}

void BulletPhysicsBackend::ApplyBodySettings(PhysicsBodyProxy* r) {
  Rigidbody* b = r->body;
  btRigidBody* rb = r->rb.get();
  world_->SettleSpeed(r);  // a body going limp moves on as it was animated
  r->kinematic = b->isKinematic();
  r->group = b->collisionGroup();
  btVector3 inertia(0, 0, 0);
  if (r->kinematic) {
    rb->setMassProps(0, inertia);
  } else {
    rb->getCollisionShape()->calculateLocalInertia(b->mass(), inertia);
    rb->setMassProps(b->mass(), inertia);
  }
  // setMassProps(0) marks the body static; a kinematic body must not be.
  int flags = rb->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (r->kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb->setCollisionFlags(flags);
  rb->updateInertiaTensor();

  bool gravity = b->useGravity() && !r->kinematic;
  // No gyroscopic term: small limbs do not need it and it costs a solve per body.
  int bodyFlags = rb->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  rb->setFlags(gravity ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY));
  rb->setGravity(gravity ? ToBt(config_.gravity) : btVector3(0, 0, 0));
  rb->setDamping(1.0f - std::exp(-b->drag()), 1.0f - std::exp(-b->angularDrag()));

  RigidbodyConstraints c = b->constraints();
  using RC = RigidbodyConstraints;
  rb->setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
  rb->setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                 HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
  rb->setSleepingThresholds(config_.sleepLinearSpeed * b->sleepScale(), config_.sleepAngularSpeed * b->sleepScale());
  r->sleepLinear = rb->getLinearSleepingThreshold();
  r->sleepAngular = rb->getAngularSleepingThreshold();
  const float delay = b->sleepDelay();
  const bool wasQuick = r->sleepBoost > 0;
  r->sleepBoost = delay > 0 && delay < gDeactivationTime && !r->kinematic ? gDeactivationTime / delay - 1 : 0;
  quickSleepers_ += (r->sleepBoost > 0) - wasQuick;
  r->restTime = 0;
  if (r->group > 0 && static_cast<std::size_t>(r->group) >= groupRest_.size()) {
    groupRest_.resize(static_cast<std::size_t>(r->group) + 1, 0.0f);
    groupTouched_.resize(groupRest_.size(), 0);
  }

  float ccd = 0;
  if (b->continuousDetection()) {
    btVector3 lo, hi;
    rb->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    ccd = std::min({half.x(), half.y(), half.z()});
  }
  rb->setCcdMotionThreshold(ccd);
  rb->setCcdSweptSphereRadius(ccd * 0.8f);

  if (r->kinematic) {
    rb->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    rb->activate(true);
  }
}

void BulletPhysicsBackend::UpdateJoint(PhysicsJointProxy* jp) {
  CharacterJoint* j = jp->joint;
  if (!jp->own) jp->own.reset(j->GetComponent<Rigidbody>());
  Rigidbody* own = jp->own.get();
  Rigidbody* other = j->connectedBody();
  PhysicsBodyProxy* a = own ? own->proxy() : nullptr;
  PhysicsBodyProxy* b = other ? other->proxy() : nullptr;
  // A connected body that is set but not in the world makes the joint wait. Only a joint with no
  // connected body at all is pinned to the world.
  bool want = j->isActiveAndEnabled() && a && a->inWorld && (!other || (b && b->inWorld));
  // The constraint was built on other body proxies, so it cannot be reused.
  if (jp->constraint && (jp->a != a || jp->b != b)) {
    if (jp->inWorld) world_->removeConstraint(jp->constraint.get());
    Unlink(jp);
    jp->inWorld = false;
  }
  // The constraint is only taken out and not freed, so a joint that is switched on again with the
  // same bodies goes back in as it was.
  if (!want) {
    if (jp->inWorld) world_->removeConstraint(jp->constraint.get());
    jp->inWorld = false;
    return;
  }
  if (!jp->constraint) {
    // Rest frames are in the objects' frames; bodies may sit at their shape's centre.
    btTransform fa = a->offsetInverse * ToBt(j->frameAPosition(), j->frameARotation());
    // With a second body this frame is moved into that body's frame. Without one it is used as a
    // world pose, because the fixed body stands at the origin.
    btTransform fb = ToBt(j->frameBPosition(), j->frameBRotation());
    if (b) fb = b->offsetInverse * fb;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    jp->constraint = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, fa, fb);
    const CharacterJointConfig& cfg = j->config();
    // Bullet's first swing span turns about the frame's Z, the second about its Y.
    jp->constraint->setLimit(cfg.swing2Limit * Mathf::Deg2Rad, cfg.swing1Limit * Mathf::Deg2Rad,
                             cfg.twistLimit * Mathf::Deg2Rad);
    if (config_.jointSolverIterations > 0) jp->constraint->setOverrideNumSolverIterations(config_.jointSolverIterations);
    jp->a = a;
    jp->b = b;
    // Counted for each body so that DropJointsOf can stop early; Unlink takes the counts down
    // again.
    ++a->jointRefs;
    if (b) ++b->jointRefs;
  }
  if (!jp->inWorld) {
    // The true turns off collisions between the two joined bodies, which would otherwise push
    // against each other where they meet.
    world_->addConstraint(jp->constraint.get(), true);
    jp->inWorld = true;
  }
}

void BulletPhysicsBackend::DropJointsOf(PhysicsBodyProxy* r) {
  // Ends as soon as no constraint refers to the body, so a body without joints costs nothing here.
  for (std::size_t i = 0; i < joints_.size() && r->jointRefs > 0; ++i) {
    PhysicsJointProxy* jp = joints_[i].get();
    if (!jp->constraint || (jp->a != r && jp->b != r)) continue;
    if (jp->inWorld) world_->removeConstraint(jp->constraint.get());
    Unlink(jp);
    jp->inWorld = false;
    // The joint itself remains; the next UpdateJoint builds its constraint on the new body frame.
    // When this runs inside SyncStructure, step 4 of the same sync does it.
    structureChanged_ = true;
  }
}

// Callers take the constraint out of the world first, since it is destroyed here, and clear
// inWorld themselves.
void BulletPhysicsBackend::Unlink(PhysicsJointProxy* jp) {
  if (jp->a) --jp->a->jointRefs;
  if (jp->b) --jp->b->jointRefs;
  jp->constraint.reset();
  jp->a = jp->b = nullptr;
}

void BulletPhysicsBackend::SortDynamic() {
  orderStale_ = false;
  dynamicOrder_.clear();
  placed_.clear();
  syncJobsMade_ = 0;
  for (auto& r : bodies_) {
    if (r->inWorld) placed_.push_back(r.get());
    if (!r->inWorld || r->kinematic) continue;
    r->depth = Depth(r->body->transform());
    dynamicOrder_.push_back(r.get());
  }
  std::sort(dynamicOrder_.begin(), dynamicOrder_.end(), [](const PhysicsBodyProxy* x, const PhysicsBodyProxy* y) {
    return x->depth != y->depth ? x->depth < y->depth : x->order < y->order;
  });
}

// --- Transforms -------------------------------------------------------------

void BulletPhysicsBackend::SyncTransforms(float nextStep) {
  world_->KinematicsSaved(0);
  for (PhysicsProxy* p : ownObjects_) SyncOwnObject(p);
  // Scale changes rebuild the shape: done after the walk, which they reorder.
  for (PhysicsProxy* p : rescale_) {
    Unplace(p);
    Place(p);
    ++rebuilds_;
  }
  rescale_.clear();
  if (orderStale_) SortDynamic();
  // A body sent to a target moves its tree on the frame's thread, before
  // bodies synced after it read that tree.
  if (anyTargeted_ || !SyncBodiesOnWorkers(nextStep))
    for (PhysicsBodyProxy* r : placed_) SyncBody(r);
  anyTargeted_ = false;
}

// Reading a body's world matrix makes the cached matrices of its tree, most
// of a sync's cost. Jobs take whole trees (by the root a body had when last
// synced: the cache hazard of Transform.h), pose their bodies, and leave to
// the frame's thread what touches the world or another body, in the order
// one thread takes them. A body whose tree changed shape is synced there whole.
// Before a step, each kinematic body's pose for its speed is kept here too,
// while the body is in its job's cache, and the step skips that pass.
bool BulletPhysicsBackend::SyncBodiesOnWorkers(float nextStep) {
  const std::size_t n = placed_.size();
  if (!workers_ || workers_->threads() <= 1 || n < 2 * kMinBodiesPerSyncJob) return false;
  const std::size_t jobs = workers_->treeJobs();
  if (syncJobsMade_ != jobs) {
    if (syncJobs_.size() < jobs) syncJobs_.resize(jobs);
    for (std::size_t k = 0; k < jobs; ++k) syncJobs_[k].clear();
    for (PhysicsBodyProxy* r : placed_) syncJobs_[workers_->TreeJob(r->tree.root)].push_back(r);
    syncJobsMade_ = jobs;
  }
  auto job = [this, nextStep](int k) {
    for (PhysicsBodyProxy* r : syncJobs_[static_cast<std::size_t>(k)]) {
      if (!r->tree.Holds(r->transform)) {
        r->posed = PhysicsBodyProxy::Posed::Left;
        continue;
      }
      r->posed = Pose(r);
      if (nextStep > 0) BulletWorld::SaveKinematic(r->rb.get(), nextStep);
    }
  };
  workers_->Run(static_cast<int>(jobs), job);
  for (PhysicsBodyProxy* r : placed_) {
    if (r->posed != PhysicsBodyProxy::Posed::Left) {
      Settle(r, r->posed);
      continue;
    }
    r->tree = TreeMark::Of(r->transform->root());
    syncJobsMade_ = 0;
    SyncBody(r);
    if (nextStep > 0) BulletWorld::SaveKinematic(r->rb.get(), nextStep);
  }
  if (nextStep > 0) world_->KinematicsSaved(nextStep);
  return true;
}

void BulletPhysicsBackend::SyncOwnObject(PhysicsProxy* p) {
  const Matrix4& m = p->collider->transform()->localToWorldMatrix();
  if (SameMatrix(m, p->seen)) return;
  p->seen = m;
  // A shape cannot be rescaled here, since replacing it reorders ownObjects_ while SyncTransforms
  // is walking it. SyncTransforms places the proxy again afterwards.
  if (!SameScale(ScaleOf(m), p->shapeScale)) {
    rescale_.push_back(p);
    return;
  }
  p->object->setWorldTransform(ColliderPose(p->collider, m));
  world_->updateSingleAabb(p->object.get());
}

// A moved body is boxed again at the next step or query, not here: one moved
// at the start of a frame and again before the step, with no query between,
// is boxed once.
void BulletPhysicsBackend::SyncBody(PhysicsBodyProxy* r) {
  Transform* t = r->transform;
  btRigidBody* rb = r->rb.get();
  if (r->targeted) {
    r->targeted = false;
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    r->body->TakeMoveTarget(pos, rot);
    rb->setWorldTransform(ToBt(pos, rot) * r->offset);
    if (r->kinematic) {
      // Reached during the step; the transform follows after it.
      r->movePosition = pos;
      r->moveRotation = rot;
      if (!r->writeMoveTarget) moved_.push_back(r);
      r->writeMoveTarget = true;
    } else {
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
      rb->activate(true);
      t->SetPositionAndRotation(pos, rot);
      Seen(r);
    }
    world_->Moved(r);
    return;
  }
  Settle(r, Pose(r));
}

// What a pose leaves to the frame's thread: the box, and a rebuild for a new scale.
void BulletPhysicsBackend::Settle(PhysicsBodyProxy* r, PhysicsBodyProxy::Posed posed) {
  if (posed == PhysicsBodyProxy::Posed::Rescaled) MarkDirty(r);
  if (posed == PhysicsBodyProxy::Posed::Rescaled || posed == PhysicsBodyProxy::Posed::Moved) world_->Moved(r);
}

// The part of a sync that touches only the body and its own tree.
PhysicsBodyProxy::Posed BulletPhysicsBackend::Pose(PhysicsBodyProxy* r) {
  using Posed = PhysicsBodyProxy::Posed;
  const Transform* t = r->transform;
  const std::uint32_t version = t->worldVersion();
  if (version == r->seenVersion) return Posed::Unchanged;
  r->seenVersion = version;
  const Matrix4& m = t->localToWorldMatrix();
  if (SameMatrix(m, r->seen)) return Posed::Unchanged;
  r->seen = m;
  const Vector3 scale = ScaleOf(m);
  btRigidBody* rb = r->rb.get();
  rb->setWorldTransform(ObjectPose(t, m, scale) * r->offset);
  if (!r->kinematic) {
    // Moved by hand: a teleport, keeping its velocity.
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    rb->activate(true);
  }
  // A new scale rebuilds the shapes at the next sync.
  return SameScale(scale, r->scale) ? Posed::Moved : Posed::Rescaled;
}

void BulletPhysicsBackend::Seen(PhysicsBodyProxy* r) {
  const Transform* t = r->transform;
  r->seen = t->localToWorldMatrix();
  r->seenVersion = t->worldVersion();
}

void BulletPhysicsBackend::Step(float dt) {
  for (PhysicsBodyProxy* r : dynamicOrder_) {
    r->wasActive = r->rb->isActive();
    r->preVelocity = r->rb->getLinearVelocity();
    r->preAngular = r->rb->getAngularVelocity();
  }
  world_->stepSimulation(dt, 0, dt);
  if (quickSleepers_ > 0) UpdateRest(dt);
  for (PhysicsBodyProxy* r : dynamicOrder_) {
    btRigidBody* rb = r->rb.get();
    if (!r->wasActive && !rb->isActive()) continue;
    WriteBack(r);
    if (r->sleepBoost > 0 && rb->isActive()) HurrySleep(r, dt);
  }
  for (PhysicsBodyProxy* r : moved_) {
    Transform* t = r->body->transform();
    t->SetPositionAndRotation(r->movePosition, r->moveRotation);
    Seen(r);
    r->writeMoveTarget = false;
  }
  moved_.clear();
}

// How long each awake quick sleeper (or its collision group: a ragdoll) has
// been lying on something, counted from this step's contacts.
void BulletPhysicsBackend::UpdateRest(float dt) {
  std::fill(groupTouched_.begin(), groupTouched_.end(), 0);
  for (PhysicsBodyProxy* r : dynamicOrder_) r->touched = false;
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    for (const btCollisionObject* o : {m->getBody0(), m->getBody1()}) {
      if (o->getUserIndex() != kTagBody || !o->isActive()) continue;
      auto* r = static_cast<PhysicsBodyProxy*>(o->getUserPointer());
      if (r->sleepBoost <= 0) continue;
      r->touched = true;
      if (r->group > 0) groupTouched_[static_cast<std::size_t>(r->group)] = 1;
    }
  }
  for (std::size_t g = 0; g < groupRest_.size(); ++g) groupRest_[g] = groupTouched_[g] ? groupRest_[g] + dt : 0.0f;
  for (PhysicsBodyProxy* r : dynamicOrder_) r->restTime = r->touched ? r->restTime + dt : 0.0f;
}

// Bullet counts quiet time only while a body is below its sleep speeds, and
// restarts it otherwise. A quick sleeper on the ground counts faster, and the
// longer it lies there the looser its speeds: a limp body that only rocks
// stops within a second or two. Off the ground it keeps its own speeds, so it
// never stops in mid-air at the top of a throw.
void BulletPhysicsBackend::HurrySleep(PhysicsBodyProxy* r, float dt) {
  btRigidBody* rb = r->rb.get();
  const float rest = r->group > 0 ? groupRest_[static_cast<std::size_t>(r->group)] : r->restTime;
  const float loosen = 1 + rest / kLoosenAfter;
  rb->setSleepingThresholds(r->sleepLinear * loosen, r->sleepAngular * loosen);
  if (rest > 0 && rb->getDeactivationTime() > 0) rb->setDeactivationTime(rb->getDeactivationTime() + dt * r->sleepBoost);
}

void BulletPhysicsBackend::WriteBack(PhysicsBodyProxy* r) {
  btTransform w = r->rb->getWorldTransform() * r->offsetInverse;
  Transform* t = r->body->transform();
  t->SetPositionAndRotation(FromBt(w.getOrigin()), glm::normalize(FromBt(w.getRotation())));
  Seen(r);
}

// --- Contacts ---------------------------------------------------------------

void BulletPhysicsBackend::CollectTouching(std::vector<ContactKey>& out) {
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // One trigger among the two is enough. With contactDistance 0.01, a gap of 0.005 counts as
    // touching for two solids but not for a trigger.
    bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    ContactKey last;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Triggers need a true overlap; solids may rest a hair apart.
      if (trigger ? pt.getDistance() >= 0 : pt.getDistance() > config_.contactDistance) continue;
      Collider* a = ColliderOf(o0, pt.m_index0);
      Collider* b = ColliderOf(o1, pt.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet may list the two objects either way round. Ordering by serial gives a pair the same
      // key each time.
      if (b->serial() < a->serial()) std::swap(a, b);
      // Neighbouring points mostly belong to the same pair, so a repeat of the last key is
      // skipped. A pair that returns after a different one within the manifold is added again.
      if (last.a == a && last.b == b) continue;
      // The manifold is stored as an index into Bullet's list, so the key should be used before
      // another step or removal changes that list.
      last = ContactKey{a, b, i, trigger};
      out.push_back(last);
    }
  }
}

// Fills both views of one contact in a single pass. The count of seenByA gives the index for both
// arrays, so both must start with the same contactCount, normally 0, and points beyond
// Collision::MaxContacts are left out.
void BulletPhysicsBackend::FillCollision(const ContactKey& key, Collision& seenByA, Collision& seenByB) {
  if (key.manifold < 0 || key.manifold >= dispatcher_->getNumManifolds()) return;
  const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(key.manifold);
  const btCollisionObject* o0 = m->getBody0();
  const btCollisionObject* o1 = m->getBody1();
  for (int k = 0; k < m->getNumContacts() && seenByA.contactCount < Collision::MaxContacts; ++k) {
    const btManifoldPoint& pt = m->getContactPoint(k);
    if (pt.getDistance() > config_.contactDistance) continue;
    Collider* c0 = ColliderOf(o0, pt.m_index0);
    Collider* c1 = ColliderOf(o1, pt.m_index1);
    bool aIs0 = c0 == key.a && c1 == key.b;
    // A manifold between compound bodies can hold points of several collider pairs; only those of
    // this key belong here.
    if (!aIs0 && !(c1 == key.a && c0 == key.b)) continue;
    btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
    // Bullet's normal lies on body 1 and points towards body 0.
    Vector3 towardsA = FromBt(aIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
    if (seenByA.contactCount == 0) {
      const btCollisionObject* oa = aIs0 ? o0 : o1;
      const btCollisionObject* ob = aIs0 ? o1 : o0;
      // The other side's velocity minus one's own, taken at the first point only. If A hits a
      // resting B at (3, 0, 0), A sees (-3, 0, 0) and B sees (3, 0, 0).
      Vector3 rel = FromBt(PointVelocity(ob, point) - PointVelocity(oa, point));
      seenByA.relativeVelocity = rel;
      seenByB.relativeVelocity = -rel;
    }
    auto i = static_cast<std::size_t>(seenByA.contactCount);
    seenByA.contacts[i] = ContactPoint{FromBt(point), towardsA, pt.getDistance()};
    seenByB.contacts[i] = ContactPoint{FromBt(point), -towardsA, pt.getDistance()};
    ++seenByA.contactCount;
    ++seenByB.contactCount;
  }
}

// --- Bodies -----------------------------------------------------------------

bool BulletPhysicsBackend::BodyInWorld(const Rigidbody* b) const { return b->proxy() && b->proxy()->rb; }

Vector3 BulletPhysicsBackend::Velocity(const Rigidbody* b) const {
  world_->SettleSpeed(b->proxy());
  return FromBt(b->proxy()->rb->getLinearVelocity());
}

void BulletPhysicsBackend::SetVelocity(Rigidbody* b, const Vector3& v) {
  PhysicsBodyProxy* r = b->proxy();
  world_->SettleSpeed(r);
  r->rb->setLinearVelocity(ToBt(v));
  r->restSaved = false;
  if (!r->kinematic) r->rb->activate(true);
}

Vector3 BulletPhysicsBackend::AngularVelocity(const Rigidbody* b) const {
  world_->SettleSpeed(b->proxy());
  return FromBt(b->proxy()->rb->getAngularVelocity());
}

void BulletPhysicsBackend::SetAngularVelocity(Rigidbody* b, const Vector3& w) {
  PhysicsBodyProxy* r = b->proxy();
  world_->SettleSpeed(r);
  r->rb->setAngularVelocity(ToBt(w));
  r->restSaved = false;
  if (!r->kinematic) r->rb->activate(true);
}

// A body switched to dynamic this frame is rebuilt first, so a push right
// after SetIsKinematic(false) (a ragdoll going limp) is not lost.
PhysicsBodyProxy* BulletPhysicsBackend::Settled(Rigidbody* b) {
  if (b->proxy()->dirty) SyncStructure();
  PhysicsBodyProxy* r = b->proxy();
  // The proxy is read again because the sync may have changed it. Null means that forces have
  // nothing to act on: the body is kinematic or has no shape in the world.
  return r && r->inWorld && !r->kinematic ? r : nullptr;
}

void BulletPhysicsBackend::ApplyForce(Rigidbody* b, const Vector3& force, const Vector3* worldPoint, ForceMode mode) {
  PhysicsBodyProxy* r = Settled(b);
  if (!r) return;
  btRigidBody* rb = r->rb.get();
  float mass = b->mass();
  btVector3 f = ToBt(force);
  // Bullet divides by the mass, so multiplying first cancels it: a velocity change of 3 on a mass
  // of 2 becomes an impulse of 6 and adds 3 again.
  if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass;
  // Bullet takes the point relative to the centre of mass; the distance from it is what makes the
  // push turn the body.
  btVector3 rel = worldPoint ? ToBt(*worldPoint) - rb->getCenterOfMassPosition() : btVector3(0, 0, 0);
  bool atOnce = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange;
  if (atOnce) {
    worldPoint ? rb->applyImpulse(f, rel) : rb->applyCentralImpulse(f);
  } else {
    // A force is added up and acts over the next step, unlike an impulse, which changes the
    // velocity at once.
    worldPoint ? rb->applyForce(f, rel) : rb->applyCentralForce(f);
  }
  rb->activate(true);
}

void BulletPhysicsBackend::ApplyTorque(Rigidbody* b, const Vector3& torque, ForceMode mode) {
  PhysicsBodyProxy* r = Settled(b);
  if (!r) return;
  btRigidBody* rb = r->rb.get();
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    // Multiplies by the world inertia, which Bullet stores inverted, so that its own division
    // leaves the wanted angular acceleration.
    case ForceMode::Acceleration: rb->applyTorque(rb->getInvInertiaTensorWorld().inverse() * t); break;
    // Writes the velocity directly, which skips Bullet's angular factor; applying it here keeps
    // frozen axes from turning.
    case ForceMode::VelocityChange: rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor()); break;
  }
  rb->activate(true);
}

bool BulletPhysicsBackend::IsSleeping(const Rigidbody* b) const {
  return b->proxy()->rb->getActivationState() == ISLAND_SLEEPING;
}

void BulletPhysicsBackend::WakeUp(Rigidbody* b) {
  if (PhysicsBodyProxy* r = Settled(b)) r->rb->activate(true);
}

void BulletPhysicsBackend::Sleep(Rigidbody* b) {
  PhysicsBodyProxy* r = Settled(b);
  if (!r) return;
  // Cleared so that the body does not carry on with its old motion when something wakes it.
  r->rb->setLinearVelocity(btVector3(0, 0, 0));
  r->rb->setAngularVelocity(btVector3(0, 0, 0));
  // Takes effect because Settled returns only dynamic bodies; the state given to kinematic ones
  // would ignore this call.
  r->rb->setActivationState(ISLAND_SLEEPING);
}

}  // namespace wb
