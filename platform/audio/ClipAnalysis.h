#pragma once
// Measures of a clip for the people who cannot listen to it (tests, the
// export tool): level, brightness, how it starts and ends, and for a loop how
// smoothly its end runs into its start. Samples are read in [-1, 1].
#include <filesystem>

#include "platform/audio/AudioClip.h"

namespace wb {

struct ClipStats {
  float peak = 0;        // largest |sample|
  float rms = 0;
  float dc = 0;          // mean sample
  float brightness = 0;  // Hz: the RMS frequency, from the energy of the slope
  float attack = 0;      // s until the envelope first reaches half its peak
  float edgeStart = 0, edgeEnd = 0;  // |first| and |last| sample
  // |last - first| over the 99.9th percentile of sample-to-sample steps: a
  // loop whose seam is no rougher than its own music stays at or below 1.
  float seam = 0;
  float clipped = 0;     // share of samples at full scale
};

struct ClipAnalysis {
  // The clip is realised first.
  static ClipStats Measure(const AudioClip& clip);
  // The fundamental (Hz, 40 to 2000) of `seconds` of sound from `from`, by
  // autocorrelation; 0 when nothing repeats there.
  static float Pitch(const AudioClip& clip, float from, float seconds = 0.1f);
  // 16-bit mono PCM; false (nothing half written is left behind) on failure.
  static bool WriteWav(const AudioClip& clip, const std::filesystem::path& file);
};

}  // namespace wb
