/*
 * Switches a skeleton between physics and animation and reports deaths to its owner. Each public
 * call finds the bodies first if needed, so it may come before Start. The hitted flag ties the
 * paths together: Start then leaves the body limp, and ActiveRagdoll does not touch it. The owner
 * is only flagged dead here; the zombie and the princess do their own death steps in their next
 * Update.
 */
#include "characters/RagdollController.h"

#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "characters/ZombieController.h"
#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {

constexpr float kStrikeImpulse = 3;
constexpr float kBlastImpulse = 5;
constexpr int kBlastBone = 4;  // the fifth body takes the blast

void SetBoneColliders(Rigidbody* body, bool on) {
  for (Collider* c : body->gameObject()->GetComponents<Collider>())
    if (c->attachedRigidbody() == body) c->SetEnabled(on);
}

}  // namespace

void RagdollController::FindBodies() {
  // The search runs once, so bodies added to the skeleton later are not picked up.
  if (found_) return;
  found_ = true;
  rig_ = GetComponent<Ragdoll>();
  ragdoll.clear();
  if (rig_) {
    rig_->RefreshBones();
    for (Rigidbody* b : rig_->bones()) ragdoll.emplace_back(b);
  } else {
    for (Rigidbody* b : GetComponentsInChildren<Rigidbody>(true)) ragdoll.emplace_back(b);
  }
}

void RagdollController::Start() {
  FindBodies();
  if (hitted) return;  // struck before its first frame (a blast on a pooled body)
  if (rig_) {
    rig_->SetLimp(false);
    return;
  }
  for (auto& b : ragdoll) {
    if (!b) continue;
    b->SetIsKinematic(true);
    b->SetUseGravity(false);
  }
}

void RagdollController::GoLimp() {
  FindBodies();
  if (rig_) {
    rig_->SetLimp(true);
    return;
  }
  for (auto& b : ragdoll) {
    if (!b) continue;
    b->SetIsKinematic(false);
    b->SetUseGravity(true);
    SetBoneColliders(b, true);
  }
}

void RagdollController::ActivateRagdoll(const Vector3& velocity, Rigidbody* impact) {
  hitted = true;
  // Limp comes before the push, because a kinematic body ignores forces and the impulse would be
  // lost.
  GoLimp();
  if (impact) impact->AddForce(kStrikeImpulse * velocity, ForceMode::Impulse);
  MarkOwnerDead(true);
}

void RagdollController::BullImpact(const Vector3& velocity) {
  hitted = true;
  GoLimp();
  // A velocity of length 2 gives an impulse of 10. With too few bodies the victim still goes limp
  // and dies, only without the push.
  if (static_cast<int>(ragdoll.size()) > kBlastBone && ragdoll[kBlastBone])
    ragdoll[kBlastBone]->AddForce(kBlastImpulse * velocity, ForceMode::Impulse);
  else
    Log::Once("RagdollController.bones", "ragdoll has fewer than five bodies; blast push skipped");
  MarkOwnerDead(false);
}

void RagdollController::ActiveRagdoll() {
  // A body already struck is limp and keeps the push it was given.
  if (hitted) return;
  GoLimp();
  for (auto& b : ragdoll)
    if (b) b->SetVelocity(Vec3::zero);
}

void RagdollController::DeactivateRagdoll() {
  FindBodies();
  if (rig_) rig_->SetLimp(false);
  // Unlike GoLimp, this goes on to the single bodies even when there is a rig, so the bone
  // colliders end up off in both cases.
  for (auto& b : ragdoll) {
    if (!b) continue;
    b->SetIsKinematic(true);
    b->SetUseGravity(false);
    SetBoneColliders(b, false);
  }
}

// Only the player's own arrow marks the level's arrowHited for the princess.
void RagdollController::MarkOwnerDead(bool struckByArrow) {
  // The controller may sit below its owner, so each kind of owner is looked for up the hierarchy
  // and skipped when absent.
  if (auto* zombie = GetComponentInParent<ZombieController>()) zombie->dead = true;
  if (auto* peasant = GetComponentInParent<PeasantController>()) peasant->dead = true;
  if (auto* princes = GetComponentInParent<Princes>()) {
    princes->dead = true;
    if (struckByArrow)
      if (LevelLink* level = ArcheryLinks::Level()) level->arrowHited = true;
  }
}

}  // namespace wb
