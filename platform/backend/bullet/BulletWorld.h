#pragma once
// Bullet's dynamics world with its per-step passes fitted to a crowd of
// animated (kinematic) bodies among resting ones:
//   - boxes: Bullet re-boxes every awake object each step; a kinematic body's
//     box changes only when we move it, so only the bodies moved since their
//     last box are re-boxed (in the order they were moved), then the awake
//     dynamic ones as Bullet would. Queries box the moved ones first. A
//     kinematic body's broadphase leaf reaches ahead of it along its motion
//     (half its size), so a walking character is re-inserted in the tree
//     every few steps instead of nearly every step; dynamic bodies keep
//     Bullet's tight leaves (tumbling bodies gain nothing from a lead). A
//     box that still fits its leaf writes no tree at all, and a crowd body
//     that outgrows it searches less of the tree (CrowdBroadphase). (Working
//     the boxes out on the worker threads measured slower with four
//     threads: the bodies' cache lines moving between cores cost more.)
//   - kinematic speeds: Bullet works every awake kinematic body's speed out
//     each step from its last two poses; here a body's speed is worked out
//     when something reads it (the solver, for the bodies in its contacts
//     and joints, or the game), from the same two poses, so it comes out the
//     same. A body that has not moved and already holds its resting speed is
//     skipped. (Sharing the work over the worker threads measured slower with
//     four threads: the hand-off and the bodies' cache lines cost more than
//     the arithmetic.)
//     With worker threads, the sync before a step keeps each body's pose in
//     its job, where the body was just written, and the step skips the pass.
//   - sleeping bodies are left out of damping and prediction, and only bodies
//     with a motion state (none of ours) are synced to it.
// Contacts, pushes and query hits are the ones Bullet's own passes give; the
// leads change only when the broadphase finds a pair, so the order of pairs
// (and the last bits of a solve) may differ.
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/backend/bullet/CrowdBroadphase.h"

namespace wb {

struct PhysicsBodyProxy;

class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* dispatcher, CrowdBroadphase* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), broadphase_(broadphase) {}

  // The body's pose was set: its box is re-made before the next step or query.
  void Moved(PhysicsBodyProxy* r);
  // The body is going away: drops it from the boxes still to make.
  void Forget(PhysicsBodyProxy* r);
  // Makes the boxes of the bodies moved since the last call.
  void BoxMoved();
  // Gives a kinematic body the speed of its last step if it has not got it yet.
  void SettleSpeed(PhysicsBodyProxy* r);
  // What the next step of `timeStep` keeps of a kinematic body's last pose
  // for its speed (touches only the body), and that every body in the world
  // had it done already, by the sync jobs, so that step skips it.
  static void SaveKinematic(btRigidBody* b, btScalar timeStep);
  void KinematicsSaved(btScalar timeStep) { savedFor_ = timeStep; }

 protected:
  void updateAabbs() override;
  void saveKinematicState(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& info) override;
  void synchronizeMotionStates() override;
  void predictUnconstraintMotion(btScalar timeStep) override;

 private:
  struct Box {
    btVector3 lo, hi;
    bool sane = false;   // small enough to be a body's
    bool inLeaf = false;  // fits the leaf it has in the moving set
  };
  void SettleSpeed(const btCollisionObject* o);
  void Measure(const btCollisionObject* o, Box& b) const;
  void Place(btCollisionObject* o, const Box& b);

  CrowdBroadphase* broadphase_;
  std::vector<PhysicsBodyProxy*> unboxed_;
  btScalar savedFor_ = 0;
};

}  // namespace wb
