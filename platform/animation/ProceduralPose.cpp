/*
 * Turns an animator's state and loop phase into limb rotations. Ready finds the limbs and the
 * Animator and says whether there is a state to show; Write then asks LimbAngles for the offsets,
 * mixes in the state being faded out and sets them on top of the stored rest rotations. Write
 * relies on a Ready that returned true just before, since it uses the Animator and its current
 * state without testing them. LimbAngles keeps no state, so a style, limb and phase always give
 * the same angles.
 */
#include "platform/animation/ProceduralPose.h"

#include <cmath>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"

namespace wb {

namespace {
constexpr float kTau = 6.28318530718f;

// Sign of a limb's side: left limbs mirror right ones.
float Side(ProceduralPose::Limb l) {
  return (l == ProceduralPose::ArmL || l == ProceduralPose::LegL) ? -1.0f : 1.0f;
}
}  // namespace

void ProceduralPose::Awake() {
  system_ = &AnimationSystem::Get();
  animator_ = GetComponent<Animator>();
  if (!animator_) animator_ = GetComponentInParent<Animator>();
}

void ProceduralPose::OnEnable() {
  if (system_) system_->Add(this);
}
void ProceduralPose::OnDisable() {
  if (system_) system_->Remove(this);
}

// Runs once, from the first Ready: the rotation a limb has at that moment becomes its rest, so
// turning a limb by hand later does not change the pose. A limb that is not found stays null and
// Write passes over it.
void ProceduralPose::FindLimbs() {
  limbsFound_ = true;
  for (int i = 0; i < LimbCount; ++i) {
    limbs_[i] = transform()->FindDescendant(kLimbNames[i]);
    if (limbs_[i]) rest_[i] = limbs_[i]->localRotation();
  }
}

// Angles about x swing a hanging limb: negative raises it forward. About z a
// positive angle lifts a hanging limb towards +x (out to the right).
Vector3 ProceduralPose::LimbAngles(PoseStyle style, Limb limb, float phase) {
  float s = std::sin(phase * kTau);
  float s2 = std::sin(phase * 2 * kTau);
  bool arm = limb == ArmL || limb == ArmR;
  bool leg = limb == LegL || limb == LegR;
  // Multiplying a z angle by this mirrors it, so one positive number lifts both arms outwards.
  float side = Side(limb);
  // Left and right limbs swing in opposite phase; an arm opposite its leg.
  float stride = (limb == ArmL || limb == LegR) ? s : -s;
  // Zero angles leave a limb at its rest rotation. At phase 0.25 s is 1, so in Walk ArmL is at 20
  // and LegL at -25 about x, and the right limbs are the other way round.
  switch (style) {
    case PoseStyle::None: return {0, 0, 0};
    case PoseStyle::Idle:
      if (limb == Chest) return {2 * s, 0, 0};
      if (arm) return {3 * s, 0, side * 4};
      return {0, 0, 0};
    case PoseStyle::Walk:
      if (arm) return {20 * stride, 0, side * 5};
      if (leg) return {25 * stride, 0, 0};
      if (limb == Chest) return {0, 4 * s, 0};
      return {0, 0, 0};
    case PoseStyle::Run:
      // The -10 shifts the swing forward: it runs from -50 to 30 degrees.
      if (arm) return {40 * stride - 10, 0, side * 8};
      if (leg) return {45 * stride, 0, 0};
      if (limb == Chest) return {12, 6 * s, 0};
      // Arms, legs and chest have returned by now, so this last line is the head's.
      return {5, 0, 0};
    case PoseStyle::ZombieWalk:
      if (arm) return {-85 + 6 * stride, 0, side * 6};
      if (leg) return {18 * stride, 0, 0};
      if (limb == Head) return {10, 0, 8 * s};
      return {8, 0, 4 * s};
    case PoseStyle::Attack: {
      // Raised over the first 60 % of the loop, struck down in the rest.
      float raise = phase < 0.6f ? phase / 0.6f : 1 - (phase - 0.6f) / 0.4f;
      // The arm goes from -40 at phase 0 to -160 at 0.6 and back; at 0.3 raise is 0.5, which gives
      // -100.
      if (arm) return {-40 - 120 * raise, 0, side * 10};
      if (limb == Chest) return {-10 * raise + 15 * (1 - raise), 0, 0};
      return {0, 0, 0};
    }
    case PoseStyle::Dance:
      if (arm) return {0, 0, side * (80 + 20 * s2)};
      if (leg) return {12 * stride, 0, side * 6};
      if (limb == Chest) return {0, 15 * s, 10 * s};
      return {0, 0, -10 * s};
    case PoseStyle::Cheer:
      if (arm) return {0, 0, side * (150 + 15 * s2)};
      if (limb == Chest) return {-5 * std::fabs(s), 0, 0};
      if (limb == Head) return {-15, 0, 0};
      return {0, 0, 0};
    case PoseStyle::Kiss:
      // The minus turns the mirrored angle inwards, bringing the arms together in front.
      if (arm) return {-60, 0, -side * 15};
      if (limb == Chest) return {10 + 4 * s, 0, 0};
      if (limb == Head) return {12, 0, 10 * s};
      return {0, 0, 0};
    case PoseStyle::Float:
      if (arm) return {10 * s, 0, side * (60 + 10 * s)};
      if (leg) return {15 * stride, 0, side * 15};
      return {0, 0, 5 * s};
    case PoseStyle::Aim:
      if (limb == ArmL) return {-90, 0, 0};
      if (limb == ArmR) return {-90, 0, 30 + 20 * std::fabs(s)};
      if (limb == Chest) return {0, -20, 0};
      return {0, 0, 0};
    case PoseStyle::Sword:
      // Follows the phase itself, not a sine: the arm sweeps from -120 towards -20 and starts
      // again from the top when the loop wraps.
      if (limb == ArmR) return {-120 + 100 * phase, 40 * s, 20};
      if (limb == ArmL) return {-20, 0, -20};
      if (limb == Chest) return {10, -30 + 60 * phase, 0};
      if (leg) return {10 * stride, 0, 0};
      return {0, 0, 0};
  }
  return {0, 0, 0};
}

void ProceduralPose::Apply() {
  if (Ready()) Write();
}

bool ProceduralPose::Ready() {
  if (!limbsFound_) {
    FindLimbs();
    // Added before its Animator outside a template: look once more.
    if (!animator_) animator_ = GetComponent<Animator>();
    if (!animator_) animator_ = GetComponentInParent<Animator>();
  }
  if (!animator_) {
    Log::Once("pose-no-animator:" + gameObject()->name(),
              "ProceduralPose on '" + gameObject()->name() + "' has no Animator; limbs stay still");
    return false;
  }
  return animator_->isActiveAndEnabled() && animator_->currentState();
}

void ProceduralPose::Write() {
  const AnimState* cur = animator_->currentState();
  float phase = animator_->normalizedTime();
  // Keeps the loop fraction alone: 2.25 becomes 0.25.
  phase -= std::floor(phase);
  const AnimState* prev = animator_->previousState();
  float w = animator_->blendWeight();
  for (int i = 0; i < LimbCount; ++i) {
    if (!limbs_[i]) continue;
    Limb limb = static_cast<Limb>(i);
    Vector3 a = LimbAngles(cur->pose, limb, phase);
    // The blend is made on the angles, before a rotation is built: at w 0.25 a limb takes three
    // quarters of the old state's angles. With no previous state w is not used.
    if (prev) a = LimbAngles(prev->pose, limb, animator_->previousFraction()) * (1 - w) + a * w;
    // The offset stands on the right of the rest rotation, so it turns about the limb's own rest
    // axes.
    limbs_[i]->SetLocalRotation(rest_[i] * Quat::Euler(a * amplitude));
  }
}

}  // namespace wb
