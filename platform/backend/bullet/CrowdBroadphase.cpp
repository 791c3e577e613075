/*
 * Keeps moving leaves in Bullet's two-tree broadphase and spares crowd bodies a search of the
 * moving tree when nothing but other crowd bodies can be near. Every leaf placed or refitted
 * outside the crowd grows a bounding volume for the current pass, and Move tests a crowd leaf
 * against the last two of these. A box that still fits its leaf goes through Refit, which touches
 * neither tree. Both paths end in Restage, which keeps the proxy from ageing into the resting
 * tree.
 */
#include "platform/backend/bullet/CrowdBroadphase.h"

namespace wb {

namespace {

// The broadphase's stage lists (doubly linked, newest first).
void Link(btDbvtProxy* p, btDbvtProxy*& list) {
  p->links[0] = nullptr;
  p->links[1] = list;
  if (list) list->links[0] = p;
  list = p;
}

void Unlink(btDbvtProxy* p, btDbvtProxy*& list) {
  // No previous link means p is the head, so the list root must move on.
  if (p->links[0]) {
    p->links[0]->links[1] = p->links[1];
  } else {
    list = p->links[1];
  }
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
}

// Offers each overlapping leaf to the pair cache, as Bullet's own tree walk does.
struct PairFinder final : btDbvt::ICollide {
  explicit PairFinder(btDbvtBroadphase* bp) : bp(bp) {}
  void Process(const btDbvtNode* a, const btDbvtNode* b) override {
    // The searched leaf is in the moving tree itself and would otherwise pair with itself.
    if (a == b) return;
    bp->m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
    ++bp->m_newpairs;
  }
  btDbvtBroadphase* bp;
};

}  // namespace

btBroadphaseProxy* CrowdBroadphase::createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user,
                                                int group, int mask, btDispatcher* dispatcher) {
  btBroadphaseProxy* p = btDbvtBroadphase::createProxy(lo, hi, shapeType, user, group, mask, dispatcher);
  // Bullet puts new proxies in the moving tree, static ones too, so they count at once.
  Note(static_cast<btDbvtProxy*>(p));
  return p;
}

void CrowdBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi,
                              btDispatcher* dispatcher) {
  btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
  Note(static_cast<btDbvtProxy*>(proxy));
}

void CrowdBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
  // Leaves set two passes ago have gone to the resting tree by now.
  pass_ ^= 1;
  anyOthers_[pass_] = false;
}

void CrowdBroadphase::Note(const btDbvtProxy* proxy) {
  if (!proxy || proxy->m_collisionFilterGroup == crowdGroup_ || proxy->stage == STAGECOUNT) return;
  if (anyOthers_[pass_]) {
    Merge(others_[pass_], proxy->leaf->volume, others_[pass_]);
  } else {
    others_[pass_] = proxy->leaf->volume;
    anyOthers_[pass_] = true;
  }
}

bool CrowdBroadphase::NearOthers(const btDbvtVolume& v) const {
  return (anyOthers_[0] && Intersect(others_[0], v)) || (anyOthers_[1] && Intersect(others_[1], v));
}

bool CrowdBroadphase::FitsLeaf(const btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi) {
  // A resting leaf never fits, which sends its body through Move and back to the moving tree.
  return proxy->stage != STAGECOUNT && proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi));
}

void CrowdBroadphase::Refit(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi) {
  ++m_updates_call;
  Restage(proxy, lo, hi);
}

// The exact box and the stage Bullet's setAabb leaves, whatever the leaf did.
void CrowdBroadphase::Restage(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi) {
  // Unlink needs the old stage to find the right list head, so it comes before the stage changes.
  Unlink(proxy, m_stageRoots[proxy->stage]);
  proxy->m_aabbMin = lo;
  proxy->m_aabbMax = hi;
  proxy->stage = m_stageCurrent;
  Link(proxy, m_stageRoots[proxy->stage]);
  Note(proxy);
}

void CrowdBroadphase::Move(btDbvtProxy* proxy, const btVector3& lo, const btVector3& hi, btScalar lead) {
  btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  bool search = false;
  if (proxy->stage == STAGECOUNT) {  // from the resting tree
    m_sets[1].remove(proxy->leaf);
    proxy->leaf = m_sets[0].insert(box, proxy);
    search = true;
  } else {
    ++m_updates_call;
    if (Intersect(proxy->leaf->volume, box)) {
      // Read before Restage overwrites the old box. A box 2 wide with lead 0.5 reaches 0.5 ahead,
      // towards negative where delta is negative.
      const btVector3 delta = lo - proxy->m_aabbMin;
      btVector3 ahead = (proxy->m_aabbMax - proxy->m_aabbMin) / 2 * lead;
      for (int i = 0; i < 3; ++i)
        if (delta[i] < 0) ahead[i] = -ahead[i];
      search = m_sets[0].update(proxy->leaf, box, ahead, gDbvtMargin);
    } else {  // a jump
      m_sets[0].update(proxy->leaf, box);
      search = true;
    }
    if (search) ++m_updates_done;
  }
  Restage(proxy, lo, hi);
  if (!search) return;
  m_needcleanup = true;
  // In deferred mode the next pass collides the whole trees, so no search is needed here.
  if (m_deferedcollide) return;
  PairFinder finder(this);
  m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, finder);
  // Crowd bodies whose mask leaves out their own group can't pair with each other.
  const bool crowd = proxy->m_collisionFilterGroup == crowdGroup_ && !(proxy->m_collisionFilterMask & crowdGroup_);
  if (!crowd || NearOthers(proxy->leaf->volume))
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, finder);
}

}  // namespace wb
