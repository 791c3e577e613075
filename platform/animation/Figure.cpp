#include "platform/animation/Figure.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonClip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace wb {

namespace {
// The loop fraction of a state from the animator's normalised time.
float Fraction(bool loop, float normalized) {
  if (!loop) return std::fmin(std::fmax(normalized, 0.0f), 1.0f);
  return normalized - std::floor(normalized);
}
}  // namespace

Figure* Figure::Dress(GameObject* root, const MeshPtr& mesh, float scale, Transform* holder) {
  if (!root || !mesh || !mesh->skin) {
    Log::Warn("figure: a body without a skin cannot be dressed on '{}'", root ? root->name() : "nothing");
    return nullptr;
  }
  const MeshSkin& skin = *mesh->skin;
  std::vector<Transform*> joints(skin.jointNames.size(), nullptr);
  for (std::size_t j = 0; j < joints.size(); ++j) {
    joints[j] = root->transform()->FindDescendant(skin.jointNames[j]);
    if (joints[j]) continue;
    Transform* parent = skin.parents[j] >= 0 ? joints[skin.parents[j]] : root->transform();
    GameObject* joint = GameObject::Create(skin.jointNames[j], parent);
    joint->SetLayer(root->layer());
    joint->transform()->SetLocalPosition(skin.restPositions[j] * scale);
    joints[j] = joint->transform();
  }
  GameObject* look = GameObject::Create("Body", holder ? holder : root->transform());
  auto* body = look->AddComponent<MeshRenderer>();
  body->mesh = mesh;
  body->material = RenderWorld::Get().SolidMaterial({1, 1, 1, 1});
  body->SetBones(joints);
  body->skinScale = scale;
  auto* figure = root->AddComponent<Figure>();
  figure->body_ = body;
  figure->scale_ = scale;
  figure->joints_ = std::move(joints);
  return figure;
}

void Figure::Awake() { system_ = &AnimationSystem::Get(); }
void Figure::OnEnable() {
  if (system_) system_->Add(this);
}
void Figure::OnDisable() {
  if (system_) system_->Remove(this);
}

void Figure::Apply(const View& view) {
  if (Due(view)) Write();
}

bool Figure::Due(const View& view) {
  if (view.known && !joints_.empty()) {
    const std::uint32_t turn = view.frame + static_cast<std::uint32_t>(slot_);
    // The distance is read on the fourth turns only, and from the body's own
    // object, not a joint: a joint's world matrix built here would be undone
    // by the pose written next, the object's is read again after.
    if (every_ == 0 || turn % kMaxEvery == 0) {
      const Vector3 d = transform()->position() - view.eye;
      const float d2 = glm::dot(d, d);
      every_ = d2 > kQuarterRate * kQuarterRate ? kMaxEvery : d2 > kHalfRate * kHalfRate ? 2u : 1u;
    }
    if (turn % every_ != 0) return false;
  }
  if (!animatorSought_) {
    animatorSought_ = true;
    animator_ = GetComponent<Animator>();
    if (!animator_) animator_ = GetComponentInParent<Animator>();
  }
  if (!animator_) {
    Log::Once("figure.animator", "a Figure has no Animator; its body keeps its pose");
    return false;
  }
  return true;
}

// The animator's state is read here, on the posing thread, not in Due: the
// animators stepped on the worker threads last wrote it there.
void Figure::Write() {
  const Animator* a = animator_.get();
  if (!a || !a->isActiveAndEnabled()) return;
  const AnimState* current = a->currentState();
  if (!current) return;
  const AnimState* previous = a->previousState();
  const float weight = previous ? a->blendWeight() : 1.0f;
  if (previous && previous->clip && weight < 1.0f)
    Pose(*previous->clip, Fraction(previous->loop, a->previousFraction()) * previous->clip->length, 1.0f);
  if (current->clip) Pose(*current->clip, Fraction(current->loop, a->normalizedTime()) * current->clip->length,
                          previous && previous->clip ? weight : 1.0f);
}

// weight 1 writes the clip's pose; below 1 blends from the pose already there.
// Tracks whose keys fall at the same times share where the time falls among them.
void Figure::Pose(const SkeletonClip& clip, float seconds, float weight) {
  int located = -1;
  std::size_t key = 0;
  float blend = 0;
  for (std::size_t j = 0; j < joints_.size(); ++j) {
    const SkeletonClip::Track* track = clip.TrackOf(static_cast<int>(j));
    if (!track) continue;
    Transform* t = joints_[j];
    if (!track->rotations.empty()) {
      if (track->sameTimesAs < 0 || track->sameTimesAs != located) {
        key = SkeletonClip::LocateRotation(*track, seconds, blend);
        located = track->sameTimesAs;
      }
      Quaternion q = SkeletonClip::RotationAt(*track, key, blend);
      t->SetLocalRotation(weight >= 1.0f ? q : glm::slerp(t->localRotation(), q, weight));
    }
    Vector3 p;
    if (SkeletonClip::SamplePosition(*track, seconds, p)) {
      p *= scale_;
      t->SetLocalPosition(weight >= 1.0f ? p : glm::mix(t->localPosition(), p, weight));
    }
  }
}

}  // namespace wb
