#pragma once
// The legacy one-clip player: named clips played one at a time on its own
// object (Play("target_up"), IsPlaying). A clip is sampled the moment it is
// played, so the first pose shows in the same frame. Advanced by
// AnimationSystem with the scaled frame time unless unscaledTime is set.
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimationClip.h"

namespace wb {

class AnimationSystem;

class Animation : public Component {
 public:
  std::vector<AnimationClipPtr> clips;
  AnimationClipPtr clip;          // the default clip
  bool playAutomatically = false;  // plays `clip` each time it is enabled
  float speed = 1;
  bool unscaledTime = false;

  void AddClip(AnimationClipPtr c) { clips.push_back(std::move(c)); }
  // Plays the default clip / the clip of that name from its start; an unknown
  // name is logged once and changes nothing. False when nothing was played.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(std::string_view name) const;
  float time() const { return time_; }

  void Advance(float deltaTime, float unscaledDeltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  bool Begin(const AnimationClip* c);

  AnimationSystem* system_ = nullptr;
  std::size_t slot_ = 0;
  bool registered_ = false;
  const AnimationClip* playing_ = nullptr;
  float time_ = 0;
};

}  // namespace wb
