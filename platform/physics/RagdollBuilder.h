#pragma once
// Builds the standard humanoid rig of a character template: seven bones under
// a root whose origin is between the feet, facing +Z, laid out in a T-pose for
// a 1.8 m figure (scaled by config.height):
//
//   Hips (box) ── Chest (box) ── Head (sphere, tag "Head")
//        │             ├── ArmL, ArmR (capsules along X)
//        └── LegL, LegR (capsules down)
//
// Each bone has a Rigidbody, a collider and (but the hips) a CharacterJoint to
// its parent bone. A Ragdoll on the root starts animated, with the light set: a
// body capsule from the feet to the shoulders on the hips (alive collider) and
// the head sphere (kept).
#include "platform/physics/Ragdoll.h"

namespace wb {

class GameObject;

struct HumanoidRigConfig {
  float height = 1.8f;      // m, head top to feet
  float totalMass = 20.0f;  // kg, shared among the bones
  int layer = 0;            // GameObject layer of every bone
  float bodyRadius = 0.3f;  // m, radius of the alive capsule at 1.8 m
};

class RagdollBuilder {
 public:
  static Ragdoll* Humanoid(GameObject* root, const HumanoidRigConfig& config = {});
};

}  // namespace wb
