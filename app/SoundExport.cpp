/*
 * Builds every recipe in the game's sound table into a clip, measures it, writes it as a WAV file
 * and prints one row of figures. A failed write is counted and the loop goes on, so one bad file
 * does not cost the rest.
 */
#include "app/SoundExport.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <system_error>

#include "fx/GameSounds.h"
#include "platform/audio/AudioSynth.h"
#include "platform/audio/ClipAnalysis.h"

namespace wb {

namespace {
// Full scale 1.0 gives 0 dB and 0.5 about -6 dB; silence has no finite logarithm, so it reads as
// -120.
float Db(float v) { return v > 0 ? 20 * std::log10(v) : -120.0f; }
}  // namespace

int ExportSounds(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::fprintf(stderr, "wallbow: cannot make the folder %s\n", dir.string().c_str());
    return 1;
  }
  const AudioSynth synth;  // the game's own seed and rate
  std::printf("%-16s %7s %5s %8s %8s %9s %8s %6s\n", "name", "seconds", "loop", "peak dB", "rms dB", "bright Hz",
              "attack s", "seam");
  int failed = 0;
  for (const SoundRecipe& r : GameSounds::Table()) {
    AudioClipPtr clip = synth.Make(r);
    const ClipStats st = ClipAnalysis::Measure(*clip);
    const std::filesystem::path file = dir / (std::string(r.name) + ".wav");
    if (!ClipAnalysis::WriteWav(*clip, file)) {
      std::fprintf(stderr, "wallbow: cannot write %s\n", file.string().c_str());
      ++failed;
    }
    std::printf("%-16s %7.2f %5s %8.1f %8.1f %9.0f %8.3f %6.2f\n", std::string(r.name).c_str(), r.seconds,
                r.loop ? "yes" : "", Db(st.peak), Db(st.rms), st.brightness, st.attack, r.loop ? st.seam : 0.0f);
  }
  // Any number of failures becomes the single exit status 1.
  return failed ? 1 : 0;
}

}  // namespace wb
