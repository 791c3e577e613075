#include "platform/audio/AudioLibrary.h"

#include <future>
#include <memory>

namespace wb {

AudioClipPtr AudioLibrary::Find(const SoundRecipe& recipe) {
  AudioClipPtr& clip = clips_[&recipe];
  if (clip) return clip;
  if (atOnceFrom_ >= 0 && synth_.SampleCount(recipe) >= atOnceFrom_ * synth_.sampleRate())
    MakeAside(recipe, clip);
  else
    Defer(recipe, clip);
  return clip;
}

void AudioLibrary::MakeAside(const SoundRecipe& recipe, AudioClipPtr& clip) const {
  // A theme takes tens of milliseconds: each is made on a thread of its own
  // from the moment the level asks for it, side by side with the others and
  // with the rest of the loading; its first play waits for what is left.
  const AudioSynth synth = synth_;
  const SoundRecipe* r = &recipe;
  auto job = std::make_shared<std::shared_future<std::vector<std::int16_t>>>(
      std::async(std::launch::async, [synth, r] { return synth.Make(*r)->samples; }).share());
  clip = AudioClip::Deferred(std::string(recipe.name), synth.sampleRate(), synth.SampleCount(recipe),
                             [job] { return job->get(); }, {recipe.voices, recipe.duck});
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
