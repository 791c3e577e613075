#pragma once
// The running engine's clips, made by the synthesiser once per run and shared:
// a recipe's clip is handed out the first time it is asked for and its sound
// made when it first plays on a device, so a headless run makes none. The recipes are the
// game's (a table that lives for the whole run); the library only keeps what
// they made.
#include <unordered_map>

#include "platform/audio/AudioSynth.h"

namespace wb {

class AudioLibrary {
 public:
  explicit AudioLibrary(std::uint32_t seed = 1, int sampleRate = 22050) : synth_(seed, sampleRate) {}

  AudioClipPtr Find(const SoundRecipe& recipe);
  const AudioSynth& synth() const { return synth_; }

 private:
  AudioSynth synth_;
  std::unordered_map<const SoundRecipe*, AudioClipPtr> clips_;
};

}  // namespace wb
