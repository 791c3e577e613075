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
  int voices = 64;         // sounds at once; a sound asked for beyond that is dropped (logged once)
  float volume = 1;        // master volume, 0..1
  // On a device, clips at least this long (the music, 8-16 s) are made when
  // the level asks for them, while it loads: 10-20 ms each, they would stall
  // the frame that first plays them. Effects (1.5 ms at most) wait for that play.
  float makeWhileLoadingFrom = 5.0f;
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

  // The gain a source's voices play at (volume, mute, master volume, distance)
  // and, when it has a spatial blend, its direction from the listener.
  float SourceGain(const AudioSource& source, Vector3* direction) const;

  // Plumbing for AudioSource and AudioListener.
  void AddSource(AudioSource* s);
  void RemoveSource(AudioSource* s);
  void AddListener(AudioListener* l);
  void RemoveListener(AudioListener* l);
  int AcquireVoice(AudioSource* owner, float volumeScale);  // -1 when none is free
  void StartVoice(int voice, const AudioClipPtr& clip, bool loop);
  void ReleaseVoice(int voice);

 private:
  struct VoiceSlot {
    AudioSource* owner = nullptr;
    float volumeScale = 1;
    float gain = -1, pitch = -1;  // last pushed to the device
    bool loop = false;
    Vector3 direction{0, 0, 0};
  };
  void Refresh(AudioSource& s);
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
  bool focusMuted_ = false;
  std::vector<AudioListener*> listeners_;
};

}  // namespace wb
