/*
 * Switches a set of Rigidbody bones between following their transforms (kinematic, no gravity) and
 * falling limp under simulation. The setters store their state and leave the work to Apply, which
 * writes all of it to the bones and colliders again. Until the bones are found, by Awake or an
 * earlier SetLimp, collider lists are only stored.
 */
#include "platform/physics/Ragdoll.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void Ragdoll::SetAliveColliders(std::vector<Collider*> colliders) {
  alive_.assign(colliders.begin(), colliders.end());
  if (found_) Apply();
}

void Ragdoll::SetKeptColliders(std::vector<Collider*> colliders) {
  kept_.assign(colliders.begin(), colliders.end());
  if (found_) Apply();
}

void Ragdoll::Awake() {
  if (!found_) RefreshBones();
}

void Ragdoll::RefreshBones() {
  bones_ = gameObject()->GetComponentsInChildren<Rigidbody>(true);
  found_ = true;
  Apply();
}

void Ragdoll::SetLimp(bool limp) {
  if (!found_) RefreshBones();
  limp_ = limp;
  Apply();
}

bool Ragdoll::IsAlive(const Collider* c) const {
  return std::any_of(alive_.begin(), alive_.end(), [c](const Ref<Collider>& r) { return r.get() == c; });
}

bool Ragdoll::IsKept(const Collider* c) const {
  return std::any_of(kept_.begin(), kept_.end(), [c](const Ref<Collider>& r) { return r.get() == c; });
}

void Ragdoll::Apply() {
  // The group is taken once and reused by later calls. Bones sharing it never collide with one
  // another; NewCollisionGroup starts at 1, so 0 can mean none taken yet.
  if (group_ == 0 && !config.selfCollision) group_ = PhysicsWorld::Get().NewCollisionGroup();
  for (Rigidbody* bone : bones_) {
    if (!bone || bone->isDestroyed()) continue;
    bone->SetCollisionGroup(config.selfCollision ? 0 : group_);
    bone->SetIsKinematic(!limp_);
    bone->SetUseGravity(limp_);
    bone->SetSleepScale(limp_ ? config.limpSleepScale : 1.0f);
    bone->SetSleepDelay(limp_ ? config.limpSleepDelay : 0.0f);
    if (limp_ && config.zeroVelocityOnLimp) {
      bone->SetVelocity(Vector3(0.0f));
      bone->SetAngularVelocity(Vector3(0.0f));
    }
    for (Collider* c : bone->gameObject()->GetComponents<Collider>()) {
      // These follow the opposite rule, on while not limp, and are set in the loop after this one.
      if (IsAlive(c)) continue;
      c->SetEnabled(limp_ || config.boneCollidersWhenAnimated || IsKept(c));
    }
  }
  for (const Ref<Collider>& c : alive_)
    if (c) c->SetEnabled(!limp_);
  if (limp_)
    for (Rigidbody* bone : bones_)
      if (bone && !bone->isDestroyed()) bone->WakeUp();
}

void Ragdoll::AddForceToAll(const Vector3& force, ForceMode mode) {
  // Each bone gets the whole vector, so 10 N on 12 bones adds up to 120 N.
  for (Rigidbody* bone : bones_)
    if (bone && !bone->isDestroyed()) bone->AddForce(force, mode);
}

}  // namespace wb
