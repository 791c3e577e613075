#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace wb {

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int sampleRate, const std::vector<float>& data,
                                                     ClipMixing mixing) {
  auto clip = std::make_shared<AudioClip>();
  clip->mixing = mixing;
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->samples.resize(data.size());
  for (std::size_t i = 0; i < data.size(); ++i)
    clip->samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, std::size_t sampleCount,
                                                     std::function<std::vector<std::int16_t>()> make,
                                                     ClipMixing mixing) {
  auto clip = std::make_shared<AudioClip>();
  clip->mixing = mixing;
  clip->name = std::move(name);
  clip->sampleRate = sampleRate;
  clip->pendingCount_ = sampleCount;
  clip->make_ = std::move(make);
  return clip;
}

const AudioClip& AudioClip::Realise() const {
  if (!make_) return *this;
  // Every clip is made by make_shared of a mutable AudioClip: filling it in is
  // the one change a shared clip ever sees, and it does not alter what it is.
  auto& self = const_cast<AudioClip&>(*this);
  self.samples = make_();
  self.samples.resize(pendingCount_);
  self.make_ = nullptr;
  return *this;
}

}  // namespace wb
