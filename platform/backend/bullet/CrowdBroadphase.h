#pragma once
// Bullet's dynamic-tree broadphase with a shortcut for a walking crowd.
// Bodies of the crowd's collision class never pair with each other, and in a
// horde nearly every moving leaf is theirs. When a crowd body outgrows its
// leaf, Bullet looks for new pairs in both trees; here the moving tree is
// searched only where it holds something else: inside the box of its other
// leaves. Every leaf in the moving tree was set within the last two passes
// (the broadphase then moves it to the resting tree), so that box is kept as
// leaves are set, over the last two passes. The pairs found are the same;
// Bullet cleans stale pairs at a pace set by the pairs it looked at, so the
// order of pairs may differ.
#include <btBulletCollisionCommon.h>

namespace wb {

class CrowdBroadphase final : public btDbvtBroadphase {
 public:
  // `crowdGroup`: the collision group of the crowd's bodies.
  explicit CrowdBroadphase(int crowdGroup) : crowdGroup_(crowdGroup) {}

  btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                 int mask, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

  // A box that still fits the proxy's leaf in the moving tree: no tree
  // changes and no new pairs, so only the exact box and the proxy's stage
  // (it moved in this pass) are written, as setAabb would.
  static bool FitsLeaf(const btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi);
  void Refit(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi);
  // setAabb for a body whose leaf reaches `lead` of its half size ahead of
  // its motion, searching the moving tree only where it may find a pair.
  void Move(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi, btScalar lead);

 private:
  void Restage(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi);
  // Widens the box of the moving tree's other leaves to take in this one's.
  void Note(const btDbvtProxy* proxy);
  bool NearOthers(const btDbvtVolume& v) const;

  int crowdGroup_;
  btDbvtVolume others_[2];     // [pass % 2]: leaves outside the crowd set in that pass
  bool anyOthers_[2] = {false, false};
  int pass_ = 0;
};

}  // namespace wb
