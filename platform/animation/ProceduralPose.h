#pragma once
// Moves the limbs of a primitive-built character from its Animator's state:
// the local rotations of the descendants named "ArmL", "ArmR", "LegL", "LegR",
// "Head" and "Chest" follow the state's PoseStyle at the state's loop phase,
// blended across cross-fades. Limbs keep their built rotation as the rest pose.
// Missing limbs are simply not moved; a missing Animator is logged once.
// While the Animator is off (a ragdoll has the body) nothing is written.
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/animation/AnimatorController.h"

namespace wb {

class Animator;
class AnimationSystem;
class Transform;

class ProceduralPose : public Component {
 public:
  enum Limb { ArmL, ArmR, LegL, LegR, Head, Chest, LimbCount };
  static constexpr std::array<const char*, LimbCount> kLimbNames{"ArmL", "ArmR", "LegL", "LegR", "Head", "Chest"};

  float amplitude = 1;  // scales every swing

  // Offset from the rest pose, Euler degrees, of one limb for a style at a phase in [0, 1).
  static Vector3 LimbAngles(PoseStyle style, Limb limb, float phase);

  // Called by AnimationSystem after the animators moved: Ready() on the
  // frame's thread (lookups, logs), then Write() on any, touching only these limbs.
  void Apply();
  bool Ready();
  void Write();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  void FindLimbs();

  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  bool registered_ = false;
  bool limbsFound_ = false;
  Ref<Animator> animator_;  // checked: the Animator may be destroyed on its own
  std::array<Transform*, LimbCount> limbs_{};
  std::array<Quaternion, LimbCount> rest_{};
};

}  // namespace wb
