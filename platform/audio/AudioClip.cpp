#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace wb {

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& data) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples.resize(data.size());
  for (std::size_t i = 0; i < data.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
  return clip;
}

}  // namespace wb
