/*
 * Shares a fixed pool of device voices among the registered sources and keeps the device in step
 * with them. A sound first gets a voice index from AcquireVoice, which may steal one from a
 * quieter one-shot, and StartVoice then computes its gain and starts the device. After that,
 * Simulate eases the music duck, walks the sources, frees finished voices and sends on changed
 * values. A voice index sits in free_ while its slot has no owner, and each slot remembers what
 * the device was last told.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioBackend.h"

namespace wb {

namespace {
float ClampPitch(float p) { return std::clamp(p, 0.01f, 8.0f); }
}  // namespace

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, AudioConfig config)
    : engine_(engine), config_(config), backend_(std::move(backend)), library_(config.seed, config.sampleRate) {
  // Only a device that needs samples gains from making long clips early; the headless backend
  // times voices by clip length.
  if (backend_->needsSamples()) library_.MakeAtOnceFrom(config_.makeWhileLoadingFrom);
  int n = backend_->voiceCount();
  voices_.resize(n);
  free_.reserve(n);
  for (int i = n - 1; i >= 0; --i) free_.push_back(i);  // voice 0 is handed out first
  sources_.reserve(64);
}

AudioSystem& AudioSystem::Get() {
  Engine& engine = Engine::Current();
  // A system already added to the engine wins, whatever backend it was built with.
  if (auto* s = engine.GetSystem<AudioSystem>()) return *s;
  AudioConfig config;
  return *engine.AddSystem(std::make_unique<AudioSystem>(engine, OpenBackend(engine, config), config));
}

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(Engine& engine, const AudioConfig& config) {
  if (!engine.config().headless) {
    std::string error;
    if (auto device = OpenOpenAlBackend(config.voices, error)) return device;
    Log::Warn("no sound device ({}); sound runs silently", error);
  }
  // The clock keeps this pointer, so the engine must outlive the backend.
  Engine* e = &engine;
  return std::make_unique<HeadlessAudioBackend>(config.voices, [e] { return static_cast<double>(e->unscaledTime()); });
}

void AudioSystem::SetVolume(float v) { config_.volume = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::SetGroupVolumes(float music, float effects) {
  // std::clamp would let NaN through and it would reach every gain, so a non-finite volume counts
  // as full volume.
  musicVolume_ = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : 1.0f;
  effectsVolume_ = std::isfinite(effects) ? std::clamp(effects, 0.0f, 1.0f) : 1.0f;
}

// --- Voices -------------------------------------------------------------------

int AudioSystem::VoicesPlaying(const AudioClip* clip) const {
  int n = 0;
  // The owner test keeps free slots, whose clip is null, from being counted when clip is null.
  for (const VoiceSlot& v : voices_) n += v.owner && v.clip == clip;
  return n;
}

// The quietest one-shot (of `sameClip` when given) no louder than the new
// sound; the oldest of equals.
int AudioSystem::Victim(const AudioClip* sameClip, float newGain) const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    const VoiceSlot& v = voices_[i];
    // Equal loudness still qualifies. For a new gain of 0.5, one-shots at 0.5, 0.2 (order 9) and
    // 0.2 (order 7) all pass, and the one with order 7 is chosen.
    if (!v.owner || v.main || (sameClip && v.clip != sameClip) || v.gain > newGain) continue;
    if (best < 0 || v.gain < voices_[best].gain || (v.gain == voices_[best].gain && v.order < voices_[best].order))
      best = i;
  }
  return best;
}

void AudioSystem::Steal(int voice) {
  // Read the owner first, because ReleaseVoice clears it. The source must drop the index too, or
  // its next Refresh would drive a voice that now belongs to another sound.
  AudioSource* owner = voices_[voice].owner;
  ReleaseVoice(voice);
  if (owner) owner->ForgetVoice(voice);
}

void AudioSystem::LogFull(bool stolen) {
  if (fullLogged_) return;
  fullLogged_ = true;
  Log::Warn("all {} voices are playing; {}", voices_.size(),
            stolen ? "a quieter sound gave way to a new one" : "a sound quieter than all of them was dropped");
}

int AudioSystem::AcquireVoice(AudioSource* owner, const AudioClipPtr& clip, float volumeScale, bool main) {
  // This gain ranks the new sound against those playing; StartVoice replaces it with the value
  // sent to the device.
  const float gain = owner ? SourceGain(*owner, nullptr) * std::max(0.0f, volumeScale) : 0.0f;
  // Main voices (music, loops) are never taken; a one-shot over its clip's
  // limit takes the place of a quieter instance of that clip, or is dropped.
  const int limit = clip ? clip->mixing.voices : 0;
  // The clip's limit applies even while other voices are free. With a limit of 3 and instances at
  // 0.2, 0.4 and 0.4, a new one at 0.3 replaces the 0.2, while one at 0.1 is dropped.
  if (!main && limit > 0 && VoicesPlaying(clip.get()) >= limit) {
    int v = Victim(clip.get(), gain);
    if (v < 0) return -1;
    Steal(v);
  } else if (free_.empty()) {
    // Only a one-shot may steal here; a main sound that finds no free voice gets -1.
    int v = main ? -1 : Victim(nullptr, gain);
    LogFull(v >= 0);
    if (v < 0) return -1;
    Steal(v);
  }
  // Steal puts its voice at the back of free_, so a stolen voice is the one taken here.
  int v = free_.back();
  free_.pop_back();
  voices_[v] = VoiceSlot{owner, clip.get(), ++started_, main, std::max(0.0f, volumeScale)};
  voices_[v].gain = gain;
  return v;
}

// The voice must come from AcquireVoice with a non-null owner, which is read here. The values
// given to the device are stored in the slot so that Push can later compare against them.
void AudioSystem::StartVoice(int voice, const AudioClipPtr& clip, bool loop) {
  VoiceSlot& slot = voices_[voice];
  slot.clip = clip.get();
  Vector3 dir(0.0f);
  float gain = BaseGain(*slot.owner, &dir) * GroupGain(slot.clip) * slot.volumeScale;
  float pitch = ClampPitch(slot.owner->pitch);
  if (clip && backend_->needsSamples()) clip->Realise();
  backend_->Start(voice, clip, 0, loop, pitch, gain);
  backend_->SetDirection(voice, dir);
  slot.gain = gain;
  slot.pitch = pitch;
  slot.loop = loop;
  slot.direction = dir;
}

void AudioSystem::ReleaseVoice(int voice) {
  // Releasing twice must do nothing: a second push of the same index would hand one voice to two
  // sounds.
  if (!voices_[voice].owner) return;
  backend_->Stop(voice);
  voices_[voice].owner = nullptr;
  voices_[voice].clip = nullptr;
  free_.push_back(voice);
}

void AudioSystem::Push(int voice, float gain, float pitch, bool loop, const Vector3& dir) {
  VoiceSlot& s = voices_[voice];
  // Each line stores the new value in the slot and sends it in the same call, so an unchanged
  // sound costs no device calls.
  if (gain != s.gain) backend_->SetGain(voice, s.gain = gain);
  if (pitch != s.pitch) backend_->SetPitch(voice, s.pitch = pitch);
  if (loop != s.loop) backend_->SetLoop(voice, s.loop = loop);
  if (dir != s.direction) backend_->SetDirection(voice, s.direction = dir);
}

// --- Sources and listeners ------------------------------------------------------

void AudioSystem::AddSource(AudioSource* s) {
  if (s->registered_) return;
  s->registered_ = true;
  s->slot_ = sources_.size();
  sources_.push_back(s);
}

void AudioSystem::RemoveSource(AudioSource* s) {
  if (!s->registered_) return;
  s->registered_ = false;
  // The entry is nulled, not erased, because a source may be removed while Simulate walks the list
  // and erasing would shift the ones still to come.
  if (s->slot_ < sources_.size() && sources_[s->slot_] == s) sources_[s->slot_] = nullptr;
  holes_ = true;
}

void AudioSystem::AddListener(AudioListener* l) {
  // Adding a listener again moves it to the back without a duplicate. BaseGain hears from the last
  // one, so removing that falls back to the one before.
  std::erase(listeners_, l);
  listeners_.push_back(l);
}
void AudioSystem::RemoveListener(AudioListener* l) { std::erase(listeners_, l); }

float AudioSystem::GroupGain(const AudioClip* clip) const {
  return IsMusic(clip) ? musicVolume_ * (1 - duck_) : effectsVolume_;
}

float AudioSystem::SourceGain(const AudioSource& s, Vector3* direction) const {
  return BaseGain(s, direction) * GroupGain(s.clip.get());
}

float AudioSystem::BaseGain(const AudioSource& s, Vector3* direction) const {
  if (direction) *direction = Vector3(0.0f);
  if (s.mute || focusMuted_) return 0;
  float gain = std::clamp(s.volume, 0.0f, 1.0f) * config_.volume;
  float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend <= 0) return gain;
  Vector3 ear(0.0f);
  Quaternion facing = Quat::identity;
  if (!listeners_.empty()) {
    ear = listeners_.back()->transform()->position();
    facing = listeners_.back()->transform()->rotation();
  }
  Vector3 offset = s.transform()->position() - ear;
  float distance = Vec3::Magnitude(offset);
  // The floor keeps the division below away from zero, and the upper bound is never under the
  // lower, as std::clamp requires.
  float nearest = std::max(s.minDistance, 1e-3f);
  float clamped = std::clamp(distance, nearest, std::max(nearest, s.maxDistance));
  // Inverse distance: with minDistance 2 and a distance of 8 the fade is 0.25, and a blend of 0.5
  // then gives 0.5 + 0.125 = 0.625 of the gain. Beyond maxDistance the fade stops falling instead
  // of reaching zero.
  float fade = nearest / clamped;
  // The direction is in the listener's own frame. It stays zero when source and listener coincide,
  // where it would be undefined.
  if (direction && distance > 1e-4f) *direction = Quat::Inverse(facing) * (offset / distance);
  return gain * (1 - blend + blend * fade);
}

// --- Frame ----------------------------------------------------------------------

void AudioSystem::Refresh(AudioSource& s) {
  if (s.mainVoice_ < 0 && s.oneShots_.empty()) return;
  Vector3 dir;
  float gain = BaseGain(s, &dir);
  float pitch = ClampPitch(s.pitch);
  if (s.mainVoice_ >= 0) {
    // A paused source keeps its voices whatever the device reports, so that they can be resumed.
    if (!s.paused_ && !backend_->IsActive(s.mainVoice_)) {
      ReleaseVoice(s.mainVoice_);
      s.mainVoice_ = -1;
    } else {
      Push(s.mainVoice_, gain * GroupGain(voices_[s.mainVoice_].clip), pitch, s.loop, dir);
    }
  }
  for (std::size_t i = 0; i < s.oneShots_.size();) {
    int v = s.oneShots_[i];
    if (!s.paused_ && !backend_->IsActive(v)) {
      ReleaseVoice(v);
      // The last entry fills the gap, so i stays put to examine it next.
      s.oneShots_[i] = s.oneShots_.back();
      s.oneShots_.pop_back();
      continue;
    }
    // The group gain is looked up per voice, since a one-shot's clip can differ from the source's
    // own.
    Push(v, gain * GroupGain(voices_[v].clip) * voices_[v].volumeScale, pitch, false, dir);
    ++i;
  }
}

// The music dips under the loudest ducking effect now sounding.
void AudioSystem::Duck(float dt) {
  float target = 0;
  for (const VoiceSlot& v : voices_)
    if (v.owner && v.clip && v.clip->mixing.duck > 0 && v.gain > 0.05f) target = std::max(target, v.clip->mixing.duck);
  target = std::min(target, 1.0f);
  const float rate = target > duck_ ? config_.duckAttack : config_.duckRelease;
  // Covers a share of the gap each frame: at 60 frames a second an attack of 12 closes 0.2 of it
  // and a release of 1.5 closes 0.025. The cap at 1 stops a long frame from overshooting.
  duck_ += (target - duck_) * std::min(1.0f, rate * dt);
  // Snapping to the target ends the slow tail, which would otherwise change the music's gain a
  // little every frame.
  if (std::fabs(duck_ - target) < 1e-3f) duck_ = target;
}

// Sound runs on real time: the scaled frame time is not used.
void AudioSystem::Simulate(float) {
  // Ducking goes first so that this frame's gains use it; it judges effects by the gains stored
  // last frame.
  Duck(engine_.unscaledDeltaTime());
  // The count is fixed up front and entries are reached by index, so a source added during the
  // walk may reallocate the list and waits for the next frame.
  for (std::size_t i = 0, n = sources_.size(); i < n; ++i)
    if (AudioSource* s = sources_[i]) Refresh(*s);
  if (holes_) {
    std::erase(sources_, nullptr);
    // Compacting moves entries, so each source's slot_ must be renewed or RemoveSource would miss
    // it.
    for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->slot_ = i;
    holes_ = false;
  }
}

}  // namespace wb
