/*
 * Plays a component's clip and its one-shots through numbered voices borrowed from the audio
 * system, holding only their indices. Awake finds the system, and until then every call here
 * leaves the voices alone. The main voice is kept and reused from one Play to the next, while each
 * one-shot takes a voice of its own. ForgetVoice drops an index that has gone to another sound, so
 * later calls don't touch a voice this source has lost.
 */
#include "platform/audio/AudioSource.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace wb {

void AudioSource::Awake() {
  system_ = &AudioSystem::Get();
  oneShots_.reserve(4);
}

void AudioSource::OnEnable() {
  if (system_) system_->AddSource(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  // Voices go back before the source leaves the system's list.
  Stop();
  if (system_) system_->RemoveSource(this);
}

// The object's name is part of each log key, so one faulty object doesn't hide the message for
// another.
bool AudioSource::Ready(const char* what, const AudioClip* c) {
  if (!system_) return false;
  if (!c) {
    Log::Once(std::string("audio-noclip:") + what + ":" + gameObject()->name(),
              std::string(what) + " on '" + gameObject()->name() + "' without a clip; skipped");
    return false;
  }
  if (!isActiveAndEnabled()) {
    Log::Once(std::string("audio-inactive:") + gameObject()->name(),
              "a switched-off audio source on '" + gameObject()->name() + "' cannot play");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!Ready("Play", clip.get())) return;
  // Resumes the one-shots too, since one pause flag covers all the source's voices.
  if (paused_) UnPause();
  // A voice still held is restarted in place; a negative result means none was granted, and Play
  // gives up.
  if (mainVoice_ < 0) mainVoice_ = system_->AcquireVoice(this, clip, 1, true);
  if (mainVoice_ < 0) return;
  system_->StartVoice(mainVoice_, clip, loop);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!Ready("PlayOneShot", oneShot.get())) return;
  int v = system_->AcquireVoice(this, oneShot, volumeScale, false);
  if (v < 0) return;
  oneShots_.push_back(v);
  system_->StartVoice(v, oneShot, false);
}

void AudioSource::ForgetVoice(int voice) {
  if (mainVoice_ == voice) mainVoice_ = -1;
  // A voice may hold either role, so both places are cleared.
  std::erase(oneShots_, voice);
}

void AudioSource::Stop() {
  paused_ = false;
  if (!system_) return;
  if (mainVoice_ >= 0) system_->ReleaseVoice(mainVoice_);
  mainVoice_ = -1;
  for (int v : oneShots_) system_->ReleaseVoice(v);
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (!system_ || paused_) return;
  paused_ = true;
  if (mainVoice_ >= 0) system_->backend().Pause(mainVoice_);
  for (int v : oneShots_) system_->backend().Pause(v);
}

void AudioSource::UnPause() {
  if (!system_ || !paused_) return;
  paused_ = false;
  if (mainVoice_ >= 0) system_->backend().Resume(mainVoice_);
  for (int v : oneShots_) system_->backend().Resume(v);
}

bool AudioSource::isPlaying() const {
  if (!system_ || paused_) return false;
  AudioBackend& b = system_->backend();
  if (mainVoice_ >= 0 && b.IsActive(mainVoice_)) return true;
  for (int v : oneShots_)
    if (b.IsActive(v)) return true;
  return false;
}

float AudioSource::time() const {
  if (!system_ || mainVoice_ < 0) return 0;
  AudioBackend& b = system_->backend();
  return b.IsActive(mainVoice_) ? b.Offset(mainVoice_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (system_ && mainVoice_ >= 0) system_->backend().SetOffset(mainVoice_, seconds < 0 ? 0 : seconds);
}

}  // namespace wb
