#pragma once
// A sound device without sound: each voice's play position advances with the
// clock (the engine's unscaled time) times its pitch, so a one-shot ends at
// clip length / pitch and a loop wraps, exactly as a device would play them.
// Positions are brought up to date whenever they are read.
#include <functional>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace wb {

class HeadlessAudioBackend : public AudioBackend {
 public:
  using Clock = std::function<double()>;  // seconds
  HeadlessAudioBackend(int voices, Clock clock);

  std::string_view name() const override { return "headless"; }
  int voiceCount() const override { return static_cast<int>(voices_.size()); }
  bool needsSamples() const override { return false; }  // voices are timed by clip length
  void Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) override;
  void Stop(int voice) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void SetLoop(int voice, bool loop) override;
  void SetPitch(int voice, float pitch) override;
  void SetGain(int voice, float gain) override;
  void SetDirection(int voice, const Vector3& direction) override;
  void SetOffset(int voice, float seconds) override;
  bool IsActive(int voice) override;
  float Offset(int voice) override;

  // What the device was last told, for tests.
  float gain(int voice) const { return voices_[voice].gain; }
  float pitch(int voice) const { return voices_[voice].pitch; }
  Vector3 direction(int voice) const { return voices_[voice].direction; }
  const AudioClip* clip(int voice) const { return voices_[voice].clip.get(); }

 private:
  struct Voice {
    AudioClipPtr clip;
    double position = 0;  // seconds into the clip
    double synced = 0;    // clock time of `position`
    float pitch = 1, gain = 1;
    Vector3 direction{0, 0, 0};
    bool loop = false, active = false, paused = false;
  };
  void Sync(Voice& v);

  std::vector<Voice> voices_;
  Clock clock_;
};

}  // namespace wb
