#pragma once
// The running engine's clips, made by the synthesiser once per run and shared:
// a recipe's clip is handed out the first time it is asked for and its sound
// made when it first plays on a device, so a headless run makes none; on a
// device, long clips are made at once (see MakeAtOnceFrom). The recipes are the
// game's (a table that lives for the whole run); the library only keeps what
// they made.
#include <unordered_map>

#include "platform/audio/AudioSynth.h"

namespace wb {

class AudioLibrary {
 public:
  explicit AudioLibrary(std::uint32_t seed = 1, int sampleRate = 22050) : synth_(seed, sampleRate) {}

  AudioClipPtr Find(const SoundRecipe& recipe);
  // Clips of at least `seconds` start being made (on a thread of their own)
  // when Find first hands them out (negative: none).
  void MakeAtOnceFrom(float seconds) { atOnceFrom_ = seconds; }
  const AudioSynth& synth() const { return synth_; }

 private:
  void Defer(const SoundRecipe& recipe, AudioClipPtr& clip) const;
  void MakeAside(const SoundRecipe& recipe, AudioClipPtr& clip) const;

  AudioSynth synth_;
  std::unordered_map<const SoundRecipe*, AudioClipPtr> clips_;
  float atOnceFrom_ = -1.0f;
};

}  // namespace wb
