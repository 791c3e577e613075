#pragma once
// Switches the bodies of a character's skeleton (zombie, peasant, princess)
// between animated and limp, and turns a strike or a blast into a death: the
// body goes limp, is pushed, and its owner is marked dead. Works over the
// physics Ragdoll on the same object when there is one (it keeps the light
// collider set while animated), else over every Rigidbody among its children.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class Ragdoll;
class Rigidbody;

class RagdollController : public Component {
 public:
  std::vector<Ref<Rigidbody>> ragdoll;  // hierarchy order; at least five
  bool hitted = false;                  // struck by an arrow, a blast or the bull

  // A strike: limp, an impulse of 3 x velocity on `impact`, owner dead.
  void ActivateRagdoll(const Vector3& velocity, Rigidbody* impact);
  // A blast or the bull: limp, an impulse of 5 x velocity on the fifth body.
  void BullImpact(const Vector3& velocity);
  // Limp from rest (a death without a push).
  void ActiveRagdoll();
  // Back to animated, every bone collider off.
  void DeactivateRagdoll();

  void Start() override;

 private:
  void FindBodies();
  void GoLimp();
  void MarkOwnerDead(bool struckByArrow);

  Ref<Ragdoll> rig_;
  bool found_ = false;
};

}  // namespace wb
