#include "platform/backend/bullet/BulletWorld.h"

#include <algorithm>

#include "platform/backend/bullet/BulletPhysicsBackend.h"

namespace wb {

namespace {

// How far a kinematic body's leaf reaches ahead, as a share of its half size.
constexpr btScalar kKinematicLead = 0.5f;

bool SamePose(const btTransform& a, const btTransform& b) {
  const btMatrix3x3& x = a.getBasis();
  const btMatrix3x3& y = b.getBasis();
  for (int i = 0; i < 3; ++i)
    if (x[i].x() != y[i].x() || x[i].y() != y[i].y() || x[i].z() != y[i].z()) return false;
  return a.getOrigin().x() == b.getOrigin().x() && a.getOrigin().y() == b.getOrigin().y() &&
         a.getOrigin().z() == b.getOrigin().z();
}

PhysicsBodyProxy* ProxyOf(btRigidBody* b) { return static_cast<PhysicsBodyProxy*>(b->getUserPointer()); }

}  // namespace

void BulletWorld::Moved(PhysicsBodyProxy* r) {
  if (r->unboxed) return;
  r->unboxed = true;
  unboxed_.push_back(r);
}

void BulletWorld::Forget(PhysicsBodyProxy* r) {
  if (!r->unboxed) return;
  r->unboxed = false;
  std::erase(unboxed_, r);
}

void BulletWorld::BoxMoved() {
  if (unboxed_.empty()) return;
  for (PhysicsBodyProxy* r : unboxed_) {
    r->unboxed = false;
    if (!r->inWorld) continue;
    if (r->kinematic) {
      Box b;
      Measure(r->rb.get(), b);
      Place(r->rb.get(), b);
    } else {
      updateSingleAabb(r->rb.get());
    }
  }
  unboxed_.clear();
}

// Bullet's own box of one object: the shape's, widened by the contact
// threshold, and whether it still fits the object's leaf.
void BulletWorld::Measure(const btCollisionObject* o, Box& b) const {
  o->getCollisionShape()->getAabb(o->getWorldTransform(), b.lo, b.hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  b.lo -= threshold;
  b.hi += threshold;
  const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
  b.sane = (b.hi - b.lo).length2() < btScalar(1e12);
  b.inLeaf = proxy && b.sane && CrowdBroadphase::FitsLeaf(proxy, b.lo, b.hi);
}

void BulletWorld::Place(btCollisionObject* o, const Box& b) {
  auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
  if (!proxy || !b.sane) {
    updateSingleAabb(o);  // Bullet reports and parks a runaway body
  } else if (b.inLeaf) {
    broadphase_->Refit(proxy, b.lo, b.hi);
  } else {
    broadphase_->Move(proxy, b.lo, b.hi, kKinematicLead);
  }
}

// Static objects and kinematic bodies keep the box they were given when they
// were placed or moved; Bullet's own pass boxed every awake one again.
void BulletWorld::updateAabbs() {
  BoxMoved();
  for (int i = 0, n = m_collisionObjects.size(); i < n; ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->isStaticOrKinematicObject()) continue;
    if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
  }
}

// Our bodies carry no motion state (the backend reads their poses back), so
// Bullet's call per body finds nothing to do; only one that has one gets it.
void BulletWorld::synchronizeMotionStates() {
  for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->getMotionState() && (m_synchronizeAllMotionStates || b->isActive())) synchronizeSingleMotionState(b);
  }
}

// Bullet damps and predicts every dynamic body, asleep or not. A sleeping
// body stands still (its speeds were zeroed when it fell asleep, and are
// again at the end of each step), so damping leaves it as it is, and its
// predicted pose is read only once it is awake, when the step has predicted
// it again.
void BulletWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (b->isStaticOrKinematicObject() || !b->isActive()) continue;
    b->applyDamping(timeStep);
    b->predictIntegratedTransform(timeStep, b->getInterpolationWorldTransform());
  }
}

// Bullet works out a kinematic body's speed from where it was at the last
// step to where it is now. A body that has not moved since, and whose last
// speed came from not moving either, would get the very same numbers again.
// The others keep the two poses and get their speed when it is read: by the
// solver for the bodies it touches, or by the game.
void BulletWorld::saveKinematicState(btScalar timeStep) {
  if (timeStep == btScalar(0)) return;
  if (savedFor_ == timeStep) {
    savedFor_ = 0;
    return;
  }
  for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) SaveKinematic(m_nonStaticRigidBodies[i], timeStep);
}

void BulletWorld::SaveKinematic(btRigidBody* b, btScalar timeStep) {
  if (!b->isKinematicObject() || b->getActivationState() == ISLAND_SLEEPING) return;
  const bool still = SamePose(b->getWorldTransform(), b->getInterpolationWorldTransform());
  PhysicsBodyProxy* r = ProxyOf(b);
  if (still && r->restSaved) return;
  r->speedFrom = b->getInterpolationWorldTransform();
  r->speedStep = timeStep;
  r->speedDue = true;
  b->setInterpolationWorldTransform(b->getWorldTransform());
  r->restSaved = still;
}

void BulletWorld::SettleSpeed(PhysicsBodyProxy* r) {
  if (!r->speedDue) return;
  r->speedDue = false;
  btRigidBody* b = r->rb.get();
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(r->speedFrom, b->getInterpolationWorldTransform(), r->speedStep, linear, angular);
  b->setLinearVelocity(linear);
  b->setAngularVelocity(angular);
  b->setInterpolationLinearVelocity(linear);
  b->setInterpolationAngularVelocity(angular);
}

void BulletWorld::SettleSpeed(const btCollisionObject* o) {
  if (!o->isKinematicObject() || o->getInternalType() != btCollisionObject::CO_RIGID_BODY) return;
  SettleSpeed(ProxyOf(const_cast<btRigidBody*>(static_cast<const btRigidBody*>(o))));
}

// Kinematic bodies the solver meets, in a contact or a joint, need their speed now.
void BulletWorld::solveConstraints(btContactSolverInfo& info) {
  for (int i = 0, n = m_dispatcher1->getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
    SettleSpeed(m->getBody0());
    SettleSpeed(m->getBody1());
  }
  for (int i = 0, n = m_constraints.size(); i < n; ++i) {
    SettleSpeed(&m_constraints[i]->getRigidBodyA());
    SettleSpeed(&m_constraints[i]->getRigidBodyB());
  }
  btDiscreteDynamicsWorld::solveConstraints(info);
}

}  // namespace wb
