/*
 * Plays one clip at a time on its object's transform. While enabled it is registered with the
 * AnimationSystem; Play picks a clip, Begin starts it, and Advance moves the time and samples the
 * pose. A null playing_ means stopped.
 */
#include "platform/animation/Animation.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/animation/AnimationSystem.h"

namespace wb {

void Animation::Awake() { system_ = &AnimationSystem::Get(); }

void Animation::OnEnable() {
  if (system_) system_->Add(this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  if (system_) system_->Remove(this);
  playing_ = nullptr;
}

bool Animation::Play() {
  if (!clip) {
    Log::Once("legacy-anim-noclip:" + gameObject()->name(), "Animation on '" + gameObject()->name() + "' has no default clip");
    return false;
  }
  return Begin(clip.get());
}

// Searches the list first, then the default clip; an unknown name leaves the current playback
// running.
bool Animation::Play(std::string_view name) {
  for (const AnimationClipPtr& c : clips)
    if (c && c->name == name) return Begin(c.get());
  if (clip && clip->name == name) return Begin(clip.get());
  Log::Once("legacy-anim:" + gameObject()->name() + ":" + std::string(name),
            "Animation on '" + gameObject()->name() + "' has no clip '" + std::string(name) + "'");
  return false;
}

bool Animation::Begin(const AnimationClip* c) {
  playing_ = c;
  time_ = 0;
  // The first pose is applied at once, without waiting for the next Advance.
  c->Sample(0, *transform());
  return true;
}

void Animation::Stop() { playing_ = nullptr; }

bool Animation::IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }

void Animation::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!playing_) return;
  const AnimationClip& c = *playing_;
  time_ += (unscaledTime ? unscaledDeltaTime : deltaTime) * speed;
  if (time_ < c.length) {
    c.Sample(time_, *transform());
    return;
  }
  switch (c.wrap) {
    case WrapMode::Loop:
      // Carries the overshoot into the next round: length 2 and time 2.2 continue at 0.2. A zero
      // length stays at 0.
      time_ = c.length > 0 ? std::fmod(time_, c.length) : 0;
      c.Sample(time_, *transform());
      break;
    case WrapMode::ClampForever:
      // playing_ stays set, so the end pose is written again on each Advance and IsPlaying remains
      // true.
      c.Sample(c.length, *transform());
      break;
    case WrapMode::Once:
      c.Sample(c.length, *transform());
      playing_ = nullptr;
      break;
  }
}

}  // namespace wb
