#pragma once
// The audio facility: the clip library, the sound device (OpenAL, or the
// headless backend when the engine is headless or no device opens), and the
// voices of every AudioSource. Each frame it reaps finished one-shots and
// pushes changed volume, mute, pitch, loop and direction to the device.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioLibrary.h"

namespace wb {

class Engine;
class AudioSource;
class AudioListener;

struct AudioConfig {
  std::uint32_t seed = 1;  // of the synthesised sounds: fixed, so the game always sounds the same
  int sampleRate = 22050;  // 22050 or 44100
  // Sounds at once. When all play, a new sound takes the voice of the
  // quietest one-shot (the oldest of equals) if it is at least as loud, else
  // it is dropped; either is logged once per scene. Music and loops keep theirs.
  int voices = 64;
  float volume = 1;        // master volume, 0..1
  // On a device, clips at least this long (the music, 8-16 s) are made when
  // the level asks for them, while it loads: 10-20 ms each, they would stall
  // the frame that first plays them. Effects (1.5 ms at most) wait for that play.
  float makeWhileLoadingFrom = 5.0f;
  float duckAttack = 12, duckRelease = 1.5f;  // per second: the music dips fast, comes back slowly
};

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, AudioConfig config = {});
  // The engine's audio system, added on first use.
  static AudioSystem& Get();
  // OpenAL unless the engine is headless; headless too (with one log line)
  // when no sound device can be opened.
  static std::unique_ptr<AudioBackend> OpenBackend(Engine& engine, const AudioConfig& config);

  void Simulate(float deltaTime) override;

  AudioLibrary& library() { return library_; }
  AudioBackend& backend() { return *backend_; }
  float volume() const { return config_.volume; }
  void SetVolume(float v);
  // The player's music and effects volumes (0..1) under the master volume; a
  // source whose clip is as long as the music (makeWhileLoadingFrom) is music.
  void SetGroupVolumes(float music, float effects);
  // Everything silent while the window is in the background.
  void SetFocusMuted(bool muted) { focusMuted_ = muted; }
  bool focusMuted() const { return focusMuted_; }
  int freeVoices() const { return static_cast<int>(free_.size()); }

  // The gain a source's main voice plays at (volume, mute, master volume,
  // group volume, distance) and, when it has a spatial blend, its direction
  // from the listener.
  float SourceGain(const AudioSource& source, Vector3* direction) const;
  // The music's share under the effects that duck it now (1: none).
  float musicDuck() const { return 1 - duck_; }
  // Voices playing `clip` now.
  int VoicesPlaying(const AudioClip* clip) const;

  void OnSceneChanged() override { fullLogged_ = false; }

  // Plumbing for AudioSource and AudioListener.
  void AddSource(AudioSource* s);
  void RemoveSource(AudioSource* s);
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);
  // A voice for `clip`, taken from a quieter one-shot when none is free or the
  // clip has its voices playing; -1 when the sound is dropped.
  int AcquireVoice(AudioSource* owner, const AudioClipPtr& clip, float volumeScale, bool main);
  void StartVoice(int voice, const AudioClipPtr& clip, bool loop);
  void ReleaseVoice(int voice);

 private:
  struct VoiceSlot {
    AudioSource* owner = nullptr;
    const AudioClip* clip = nullptr;
    std::uint64_t order = 0;  // when it started: a larger one is newer
    bool main = false;        // its source's own clip, not a one-shot
    float volumeScale = 1;
    float gain = -1, pitch = -1;  // last pushed to the device
    bool loop = false;
    Vector3 direction{0, 0, 0};
  };
  void Refresh(AudioSource& s);
  bool IsMusic(const AudioClip* clip) const { return clip && clip->length() >= config_.makeWhileLoadingFrom; }
  float GroupGain(const AudioClip* clip) const;
  float BaseGain(const AudioSource& s, Vector3* direction) const;  // without the group volume
  int Victim(const AudioClip* sameClip, float newGain) const;       // -1: none quieter
  void Steal(int voice);
  void LogFull(bool stolen);
  void Duck(float dt);
  void Push(int voice, float gain, float pitch, bool loop, const Vector3& direction);

  Engine& engine_;
  AudioConfig config_;
  std::unique_ptr<AudioBackend> backend_;
  AudioLibrary library_;
  std::vector<VoiceSlot> voices_;
  std::vector<int> free_;
  std::vector<AudioSource*> sources_;  // enabled sources; null slots compacted after the walk
  bool holes_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
  float duck_ = 0;
  std::uint64_t started_ = 0;
  bool fullLogged_ = false;
  bool focusMuted_ = false;
  std::vector<AudioListener*> listeners_;
};

}  // namespace wb
