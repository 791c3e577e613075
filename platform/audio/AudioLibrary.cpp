#include "platform/audio/AudioLibrary.h"

namespace wb {

AudioClipPtr AudioLibrary::Find(const SoundRecipe& recipe) {
  AudioClipPtr& clip = clips_[&recipe];
  if (clip) return clip;
  Defer(recipe, clip);
  if (atOnceFrom_ >= 0 && clip->length() >= atOnceFrom_) clip->Realise();
  return clip;
}

void AudioLibrary::Defer(const SoundRecipe& recipe, AudioClipPtr& clip) const {
  // Made when first played on a device; the synthesiser gives every clip
  // its own seed, so the order clips are made in changes none of them.
  const AudioSynth synth = synth_;
  const SoundRecipe* r = &recipe;
  clip = AudioClip::Deferred(std::string(recipe.name), synth.sampleRate(), synth.SampleCount(recipe),
                             [synth, r] { return synth.Make(*r)->samples; }, {recipe.voices, recipe.duck});
}

}  // namespace wb
