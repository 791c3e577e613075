#pragma once
// What the audio system needs from a sound device: a fixed number of voices,
// each playing one clip with its own gain, pitch, loop flag and direction.
// Gains already include volume, mute and distance, computed above the
// backend, so every backend sounds and times the same.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // Voices that can play at once; voice ids run from 0 to voiceCount() - 1.
  virtual int voiceCount() const = 0;
  // Whether Start reads the clip's samples (a device does; timing alone does not).
  virtual bool needsSamples() const { return true; }

  // (Re)starts `clip` on the voice, `offset` seconds in.
  virtual void Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) = 0;
  virtual void Stop(int voice) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;  // > 0
  virtual void SetGain(int voice, float gain) = 0;    // >= 0
  // Direction of the sound from the listener, in the listener's frame (x right,
  // y up, z forward); zero for a sound without direction.
  virtual void SetDirection(int voice, const Vector3& direction) = 0;
  virtual void SetOffset(int voice, float seconds) = 0;

  // Started and neither finished nor stopped; a paused voice is still active.
  virtual bool IsActive(int voice) = 0;
  // Seconds into the clip.
  virtual float Offset(int voice) = 0;
};

// The sound device through OpenAL Soft (platform/backend/al): opens the default
// device with up to `voices` sources; null (and `error` filled) when there is
// no device or no context.
std::unique_ptr<AudioBackend> OpenOpenAlBackend(int voices, std::string& error);

}  // namespace wb
