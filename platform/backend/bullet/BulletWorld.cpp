#include "platform/backend/bullet/BulletWorld.h"

#include <algorithm>

#include "platform/WorkerPool.h"
#include "platform/backend/bullet/BulletPhysicsBackend.h"

namespace wb {

namespace {

// Fewer bodies than this per job are not worth a hand-off.
constexpr int kMinBodiesPerJob = 64;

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
  const btScalar keep = broadphase_->m_prediction;
  for (PhysicsBodyProxy* r : unboxed_) {
    r->unboxed = false;
    if (!r->inWorld) continue;
    broadphase_->m_prediction = r->kinematic ? kKinematicLead : keep;
    updateSingleAabb(r->rb.get());
  }
  broadphase_->m_prediction = keep;
  unboxed_.clear();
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

// Bullet works out a kinematic body's speed from where it was at the last
// step to where it is now. A body that has not moved since, and whose last
// speed came from not moving either, would get the very same numbers again.
void BulletWorld::saveKinematicState(btScalar timeStep) {
  if (timeStep == btScalar(0)) return;
  saving_.clear();
  for (int i = 0, n = m_nonStaticRigidBodies.size(); i < n; ++i) {
    btRigidBody* b = m_nonStaticRigidBodies[i];
    if (!b->isKinematicObject() || b->getActivationState() == ISLAND_SLEEPING) continue;
    if (ProxyOf(b)->restSaved && SamePose(b->getWorldTransform(), b->getInterpolationWorldTransform())) continue;
    saving_.push_back(b);
  }
  const int count = static_cast<int>(saving_.size());
  const int threads = pool_ ? pool_->threads() : 1;
  const int jobs = std::max(1, std::min(threads, count / kMinBodiesPerJob));
  auto job = [&](int j) {
    const int from = count * j / jobs, to = count * (j + 1) / jobs;
    for (int i = from; i < to; ++i) {
      btRigidBody* b = saving_[static_cast<std::size_t>(i)];
      const bool still = SamePose(b->getWorldTransform(), b->getInterpolationWorldTransform());
      b->saveKinematicState(timeStep);
      ProxyOf(b)->restSaved = still;
    }
  };
  if (jobs > 1)
    pool_->Run(jobs, job);
  else
    job(0);
}

}  // namespace wb
