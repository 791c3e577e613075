/*
 * Computes figures from a clip's 16-bit samples and writes them out as a WAV file. The functions
 * share no state, and each calls Realise before it reads samples. Measure gathers sums in one pass
 * and derives its figures from them, Pitch compares a stretch of sound with delayed copies of
 * itself, and WriteWav builds a side file that is renamed when complete.
 */
#include "platform/audio/ClipAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace wb {

ClipStats ClipAnalysis::Measure(const AudioClip& clip) {
  const std::vector<std::int16_t>& s = clip.Realise().samples;
  ClipStats st;
  const std::size_t n = s.size();
  // Without two samples there is no step to measure, and n - 1 would wrap for an empty clip; the
  // stats stay zero.
  if (n < 2) return st;
  auto at = [&](std::size_t i) { return s[i] / 32767.0f; };
  double sum = 0, sq = 0, slope = 0;
  std::vector<float> steps(n - 1);
  std::size_t full = 0;
  for (std::size_t i = 0; i < n; ++i) {
    float v = at(i);
    st.peak = std::max(st.peak, std::fabs(v));
    sum += v;
    sq += static_cast<double>(v) * v;
    if (std::abs(s[i]) >= 32767) ++full;
    if (i + 1 < n) {
      float d = at(i + 1) - v;
      slope += static_cast<double>(d) * d;
      steps[i] = std::fabs(d);
    }
  }
  st.rms = static_cast<float>(std::sqrt(sq / n));
  st.dc = static_cast<float>(sum / n);
  st.clipped = static_cast<float>(full) / n;
  // For a sine of frequency f the slope's RMS is 2 sin(pi f / rate) times its own.
  double ratio = sq > 0 ? std::sqrt(slope / sq) : 0;
  // Solves that relation for f. At 22050 Hz a ratio of 1 gives asin(0.5) = pi / 6, so 3675 Hz. The
  // cap keeps rounding from leaving asin's domain.
  st.brightness = static_cast<float>(clip.sampleRate / 3.14159265 * std::asin(std::min(1.0, ratio / 2)));
  // Envelope: the peak of each 5 ms window.
  const std::size_t win = std::max<std::size_t>(1, clip.sampleRate / 200);
  for (std::size_t i = 0; i < n; i += win) {
    float w = 0;
    for (std::size_t j = i; j < std::min(n, i + win); ++j) w = std::max(w, std::fabs(at(j)));
    // The attack is the start of the window, so it is a multiple of the window length; a silent
    // clip passes at once with 0.
    if (w >= st.peak * 0.5f) {
      st.attack = static_cast<float>(i) / clip.sampleRate;
      break;
    }
  }
  st.edgeStart = std::fabs(at(0));
  st.edgeEnd = std::fabs(at(n - 1));
  std::size_t k = std::min(steps.size() - 1, static_cast<std::size_t>(steps.size() * 0.999));
  // Only the element at k has to be in its sorted place, so a full sort is not needed. This
  // reorders steps, which no longer match sample positions afterwards.
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
  // The floor of one 16-bit step avoids dividing by zero on a silent or constant clip.
  float typical = std::max(steps[k], 1.0f / 32767);
  st.seam = std::fabs(at(n - 1) - at(0)) / typical;
  return st;
}

float ClipAnalysis::Pitch(const AudioClip& clip, float from, float seconds) {
  const std::vector<std::int16_t>& s = clip.Realise().samples;
  // Lags are periods in samples: at 22050 Hz, 11 (about 2000 Hz) to 551 (about 40 Hz).
  const int rate = clip.sampleRate, lo = rate / 2000, hi = rate / 40;
  const long start = std::lround(from * rate), n = std::lround(seconds * rate);
  // The window shifted by the longest lag, hi + 1, must still lie inside the clip.
  if (start < 0 || n <= 0 || start + n + hi + 2 > static_cast<long>(s.size())) return 0;
  std::vector<double> r(static_cast<std::size_t>(hi) + 2, 0.0);
  double energy = 0;
  for (long i = start; i < start + n; ++i) energy += static_cast<double>(s[i]) * s[i];
  if (energy <= 0) return 0;
  for (int lag = lo; lag <= hi + 1; ++lag) {
    double sum = 0;
    for (long i = start; i < start + n; ++i) sum += static_cast<double>(s[i]) * s[i + lag];
    r[lag] = sum / energy;
  }
  const double top = *std::max_element(r.begin() + lo, r.begin() + hi);
  if (top < 0.3) return 0;
  // The first peak near the top is the period (its multiples come close too).
  int best = -1;
  // A 441 Hz tone at 22050 Hz repeats at lags 50, 100 and 150; taking the first strong peak gives
  // 441 and not 220.5.
  for (int lag = lo + 1; lag < hi && best < 0; ++lag)
    if (r[lag] >= 0.9 * top && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) best = lag;
  if (best < 0) return 0;
  const double a = r[best - 1], b = r[best], c = r[best + 1], den = a - 2 * b + c;
  // Fits a parabola through the peak and its neighbours for a fraction of a lag: 0.8, 1.0, 0.9
  // give -0.1 / -0.6, a shift of about 0.17.
  const double shift = den != 0 ? (a - c) / (2 * den) : 0;
  return static_cast<float>(rate / (best + shift));
}

bool ClipAnalysis::WriteWav(const AudioClip& clip, const std::filesystem::path& file) {
  const std::vector<std::int16_t>& s = clip.Realise().samples;
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
  const std::uint32_t rate = static_cast<std::uint32_t>(clip.sampleRate);
  std::filesystem::path part = file;
  part += ".part";
  {
    // An existing target stays untouched until the rename, and this block closes the stream before
    // that.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
      // Shifting out bytes gives the little-endian order WAV needs on any host.
      for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
      out.put(static_cast<char>(v & 0xff));
      out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::int16_t v : s) u16(static_cast<std::uint16_t>(v));
    if (!out.flush()) {
      out.close();
      std::error_code ec;
      std::filesystem::remove(part, ec);
      return false;
    }
  }
  std::error_code ec, ignored;
  std::filesystem::rename(part, file, ec);
  if (ec) std::filesystem::remove(part, ignored);
  return !ec;
}

}  // namespace wb
