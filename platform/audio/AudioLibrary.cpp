#include "platform/audio/AudioLibrary.h"

#include <string>

#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"

namespace wb {

AudioClipPtr AudioLibrary::Get(std::string_view name) { return AudioSystem::Get().library().Find(name); }

AudioClipPtr AudioLibrary::Find(std::string_view name) {
  int i = AudioSynth::Find(name);
  if (i < 0) {
    Log::Once("audio-clip:" + std::string(name), "no sound named '" + std::string(name) + "'");
    return nullptr;
  }
  if (!clips_[i]) clips_[i] = synth_.Make(i);
  return clips_[i];
}

void AudioLibrary::BuildAll() {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (!clips_[i]) clips_[i] = synth_.Make(static_cast<int>(i));
}

}  // namespace wb
