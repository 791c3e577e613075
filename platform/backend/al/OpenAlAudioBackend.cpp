/*
 * Plays voices on OpenAL sources. OpenOpenAlBackend opens the device, the context and as many
 * sources as it can get, then hands them to the backend, which owns them from there on. A voice
 * number is the index of its source in sources_ and of its clip in clips_. Start asks BufferFor
 * for the clip's samples as an OpenAL buffer, and the other methods act directly on the source.
 */
#include "platform/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"

namespace wb {

namespace {

class OpenAlAudioBackend : public AudioBackend {
 public:
  OpenAlAudioBackend(ALCdevice* device, ALCcontext* context, std::vector<ALuint> sources)
      : device_(device), context_(context), sources_(std::move(sources)), clips_(sources_.size()) {}

  ~OpenAlAudioBackend() override {
    // The calls below need this context to be current. The order follows from what still uses
    // what: sources let go of their buffers before those are deleted, the context is no longer
    // current when it is destroyed, and it is gone before the device closes.
    alcMakeContextCurrent(context_);
    for (ALuint s : sources_) {
      alSourceStop(s);
      alSourcei(s, AL_BUFFER, 0);
    }
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string_view name() const override { return "openal"; }
  int voiceCount() const override { return static_cast<int>(sources_.size()); }

  void Start(int voice, const AudioClipPtr& clip, float offset, bool loop, float pitch, float gain) override {
    ALuint s = sources_[voice];
    // OpenAL refuses to refill a buffer that is attached to a source, and BufferFor may refill
    // one, so the source lets go of its old buffer first.
    alSourceStop(s);
    alSourcei(s, AL_BUFFER, 0);
    clips_[voice] = clip;
    ALuint buffer = BufferFor(clip);
    // With no samples the source stays without a buffer, IsActive answers false and AudioSystem
    // frees the voice at its next Refresh.
    if (!buffer) return;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_PITCH, pitch);
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_SEC_OFFSET, offset);
    alSourcePlay(s);
    Check("start");
  }
  void Stop(int voice) override {
    alSourceStop(sources_[voice]);
    alSourcei(sources_[voice], AL_BUFFER, 0);
    clips_[voice].reset();
  }
  void Pause(int voice) override { alSourcePause(sources_[voice]); }
  void Resume(int voice) override {
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    // alSourcePlay starts a playing or stopped source from the beginning, so only a paused one is
    // resumed.
    if (state == AL_PAUSED) alSourcePlay(sources_[voice]);
  }
  void SetLoop(int voice, bool loop) override { alSourcei(sources_[voice], AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
  void SetPitch(int voice, float pitch) override { alSourcef(sources_[voice], AL_PITCH, pitch); }
  void SetGain(int voice, float gain) override { alSourcef(sources_[voice], AL_GAIN, gain); }
  // Our listener frame looks along +z; OpenAL's along -z.
  void SetDirection(int voice, const Vector3& d) override {
    alSource3f(sources_[voice], AL_POSITION, d.x, d.y, -d.z);
  }
  void SetOffset(int voice, float seconds) override { alSourcef(sources_[voice], AL_SEC_OFFSET, seconds); }
  bool IsActive(int voice) override {
    ALint state = 0;
    alGetSourcei(sources_[voice], AL_SOURCE_STATE, &state);
    // A paused source still counts as active, because its sound has not ended.
    return state == AL_PLAYING || state == AL_PAUSED;
  }
  float Offset(int voice) override {
    ALfloat seconds = 0;
    alGetSourcef(sources_[voice], AL_SEC_OFFSET, &seconds);
    return seconds;
  }

 private:
  struct Entry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  // One buffer per clip, made on first play; a freed clip's buffer is refilled
  // when a new clip lands at the same address.
  ALuint BufferFor(const AudioClipPtr& clip) {
    if (!clip || clip->samples.empty()) return 0;
    Entry& e = buffers_[clip.get()];
    // The map key is only an address. The weak pointer locks to null once the clip it was filled
    // from is gone, which tells that clip apart from a later one at the same place.
    if (e.buffer && e.clip.lock() == clip) return e.buffer;
    if (!e.buffer) alGenBuffers(1, &e.buffer);
    alBufferData(e.buffer, AL_FORMAT_MONO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)), clip->sampleRate);
    e.clip = clip;
    Check("buffer");
    return e.buffer;
  }
  void Check(const char* what) {
    ALenum err = alGetError();
    if (err != AL_NO_ERROR) Log::Once(std::string("openal-") + what, std::string("OpenAL error during ") + what);
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::vector<ALuint> sources_;
  std::vector<AudioClipPtr> clips_;  // keeps a playing clip alive
  std::unordered_map<const AudioClip*, Entry> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlBackend(int voices, std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    error = "no OpenAL context";
    return nullptr;
  }
  // Distance fading is computed above the backend; OpenAL only pans.
  alDistanceModel(AL_NONE);
  // Clears older errors, so the first check in the loop reports only on alGenSources.
  alGetError();
  std::vector<ALuint> sources;
  sources.reserve(static_cast<std::size_t>(std::max(voices, 1)));
  for (int i = 0; i < std::max(voices, 1); ++i) {
    ALuint s = 0;
    alGenSources(1, &s);
    // Running out of sources is not a failure: with 64 wanted and 32 granted the backend has 32
    // voices, and voiceCount() says so.
    if (alGetError() != AL_NO_ERROR) break;
    // Positions are relative to the listener, which fits the direction SourceGain computes; a zero
    // vector plays centred.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    sources.push_back(s);
  }
  if (sources.empty()) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    error = "no OpenAL sources";
    return nullptr;
  }
  return std::make_unique<OpenAlAudioBackend>(device, context, std::move(sources));
}

}  // namespace wb
