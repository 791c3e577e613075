#pragma once
// A skinned body on a character's bone rig, posed from the skeleton clips of
// its Animator's states. Dress() finds the rig's bones by the skin's joint
// names (the ragdoll's Hips, Chest, Head, ArmL ... ), adds the joints the rig
// lacks (forearms, shins) under their parents, and puts the body's renderer
// on `holder`; the renderer draws the mesh where the bones are, so a ragdoll
// that has the bones keeps the figure's look.
//
// Each frame after the animators (AnimationSystem), the current state's clip
// is sampled at the state's loop fraction, blended with the state being faded
// out; joints a clip has no keys for keep their pose. While the Animator is
// off (a ragdoll has the body) nothing is written. A missing Animator is
// logged once. Far from the main camera a body is posed every other frame
// (beyond kHalfRate) or every fourth (beyond kQuarterRate), in turns spread
// over the figures; its Animator (and so every event) still runs each frame.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/render/Mesh.h"

namespace wb {

class Animator;
class AnimationSystem;
class MeshRenderer;
class Transform;
struct SkeletonClip;

// Where the main camera is this frame, for the bodies' posing rate.
struct FigureView {
  bool known = false;  // no main camera: every body every frame
  Vector3 eye{0.0f};
  std::uint32_t frame = 0;
};

class Figure : public Component {
 public:
  // `scale`: the rig's height over the height the mesh was modelled at.
  // Null (logged) for a mesh without a skin.
  static Figure* Dress(GameObject* root, const MeshPtr& mesh, float scale, Transform* holder = nullptr);

  MeshRenderer* body() const { return body_; }
  float scale() const { return scale_; }
  const std::vector<Transform*>& joints() const { return joints_; }

  static constexpr float kHalfRate = 35, kQuarterRate = 70;  // metres from the main camera
  static constexpr std::uint32_t kMaxEvery = 4;              // frames between poses beyond kQuarterRate
  using View = FigureView;
  void Apply(const View& view = FigureView{});
  // What AnimationSystem calls: Due() on the frame's thread (the posing rate,
  // lookups, logs), then Write() on any thread; it touches only this body's
  // joints, and none while the Animator is off or has no state.
  bool Due(const View& view);
  void Write();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  void Pose(const SkeletonClip& clip, float seconds, float weight);

  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  std::uint32_t every_ = 0;  // frames between poses at the distance last read (0: not read yet)
  bool registered_ = false;
  bool animatorSought_ = false;
  Ref<Animator> animator_;
  MeshRenderer* body_ = nullptr;
  float scale_ = 1;
  std::vector<Transform*> joints_;  // skin joint order; children of this object, gone with it
};

}  // namespace wb
