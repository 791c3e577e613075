#include "platform/audio/AudioLibrary.h"

namespace wb {

AudioClipPtr AudioLibrary::Find(const SoundRecipe& recipe) {
  AudioClipPtr& clip = clips_[&recipe];
  if (!clip) clip = synth_.Make(recipe);
  return clip;
}

}  // namespace wb
