#pragma once
// A sound: 16-bit PCM, mono, at 22050 or 44100 samples per second. Clips are
// immutable once made and shared (std::shared_ptr) by every source playing them.
// A deferred clip knows its name and length at once and makes its samples on
// the first Realise(): a run that plays nothing never makes them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

// How the mixer treats a clip's voices.
struct ClipMixing {
  int voices = 0;   // at most this many voices play it at once; 0: no limit of its own
  float duck = 0;   // 0..1: the music dips by this share while it plays
};

struct AudioClip {
  std::string name;
  int sampleRate = 22050;
  ClipMixing mixing;
  std::vector<std::int16_t> samples;  // empty until realised, for a deferred clip

  // Seconds of sound at pitch 1.
  float length() const { return sampleRate > 0 ? static_cast<float>(sampleCount()) / sampleRate : 0.0f; }
  std::size_t sampleCount() const { return make_ ? pendingCount_ : samples.size(); }
  bool realised() const { return !make_; }
  // Makes a deferred clip's samples (once; main thread); returns the clip.
  const AudioClip& Realise() const;

  // Samples in [-1, 1] (clamped) to a shared clip.
  static std::shared_ptr<const AudioClip> FromFloats(std::string name, int sampleRate, const std::vector<float>& data,
                                                     ClipMixing mixing = {});
  // A clip of `sampleCount` samples that `make` fills, exactly that many, when first realised.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, std::size_t sampleCount,
                                                   std::function<std::vector<std::int16_t>()> make,
                                                   ClipMixing mixing = {});

 private:
  std::function<std::vector<std::int16_t>()> make_;
  std::size_t pendingCount_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace wb
