#pragma once
// A sound: 16-bit PCM, mono, at 22050 or 44100 samples per second. Clips are
// immutable once made and shared (std::shared_ptr) by every source playing them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;

  // Seconds of sound at pitch 1.
  float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
  std::size_t sampleCount() const { return samples.size(); }

  // Samples in [-1, 1] (clamped) to a shared clip.
  static std::shared_ptr<const AudioClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& data);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace wb
