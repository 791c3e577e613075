#pragma once
// The game's clips by name (the names of kSoundTable in AudioSynth.h), made
// by the synthesiser once per run and shared. A clip is made the first time it
// is asked for; BuildAll makes every one up front (the load screen does).
#include <array>
#include <string_view>

#include "platform/audio/AudioSynth.h"

namespace wb {

class AudioLibrary {
 public:
  explicit AudioLibrary(std::uint32_t seed = 1, int sampleRate = 22050) : synth_(seed, sampleRate) {}

  // The running engine's library: AudioSystem::Get().library().Find(name).
  static AudioClipPtr Get(std::string_view name);

  // Null, logged once, for an unknown name.
  AudioClipPtr Find(std::string_view name);
  void BuildAll();
  const AudioSynth& synth() const { return synth_; }

 private:
  AudioSynth synth_;
  std::array<AudioClipPtr, kSoundTable.size()> clips_{};
};

}  // namespace wb
