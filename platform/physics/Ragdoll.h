#pragma once
// The bodies of a character's skeleton, switched as one between animated and
// limp. Bones are every Rigidbody among the children of this object, in
// hierarchy order, found when the component wakes.
//
// Animated: bones are kinematic without gravity and follow their transforms
// (the animation moves them). To keep a crowd cheap, only a light set of
// colliders is live then: the `alive` colliders (a body capsule) and the `kept`
// bone colliders (the head sphere); every other bone collider is off, so those
// bones have no shape and stay out of the world with their joints.
// Limp: every bone collider is on, the alive set off, bones dynamic with gravity.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace wb {

struct RagdollConfig {
  // Bone colliders stay on while animated (costlier; the light set is not needed then).
  bool boneCollidersWhenAnimated = false;
  // Limp bones start from rest instead of the speed the animation gave them.
  bool zeroVelocityOnLimp = true;
  // Bones of this body collide with each other (jointed pairs never do). Off:
  // a settling ragdoll costs about a tenth less, and limbs rarely cross.
  bool selfCollision = false;
  // Limp bones fall asleep at this many times the world's sleep speeds: a
  // body on the ground rocks slowly for seconds before it would otherwise.
  float limpSleepScale = 2.0f;
  // Seconds below those speeds, once on the ground, before they sleep (the
  // world waits 2 s); the speeds loosen the longer the body lies there. A
  // fresh kill stops costing about a second after it lands.
  float limpSleepDelay = 0.3f;
};

class Ragdoll : public Component {
 public:
  RagdollConfig config;

  // Stand-in colliders while animated (off when limp).
  void SetAliveColliders(std::vector<Collider*> colliders);
  // Bone colliders that stay on while animated (the head, for headshots).
  void SetKeptColliders(std::vector<Collider*> colliders);

  void SetLimp(bool limp);
  bool isLimp() const { return limp_; }
  // Pushes every bone (an explosion), or one (a strike).
  void AddForceToAll(const Vector3& force, ForceMode mode = ForceMode::Impulse);
  // Bones in hierarchy order; the first is the hips of a standard rig.
  const std::vector<Rigidbody*>& bones() const { return bones_; }
  Rigidbody* hips() const { return bones_.empty() ? nullptr : bones_.front(); }
  // Finds the bones again (after bones were added or removed).
  void RefreshBones();

  void Awake() override;

 private:
  bool IsAlive(const Collider* c) const;
  bool IsKept(const Collider* c) const;
  void Apply();

  std::vector<Rigidbody*> bones_;
  std::vector<Ref<Collider>> alive_;
  std::vector<Ref<Collider>> kept_;
  int group_ = 0;  // collision group of the bones when they do not collide with each other
  bool limp_ = false;
  bool found_ = false;
};

}  // namespace wb
