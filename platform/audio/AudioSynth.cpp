/*
 * Renders sound recipes into clips. AudioSynth::Make creates a silent buffer, lets the recipe add
 * voices to it, then normalises the sum and converts it to 16-bit samples. Jingle, Clapping and
 * Music are built from the two Add methods, and all voices reach the buffer through Mix, which
 * handles its ends. Random draws come from the buffer's one generator, so the order of calls in a
 * recipe affects its sound.
 */
#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace wb {

namespace {
constexpr float kTau = 6.28318530718f;

// Attack and release ramps; the exponential decay is carried by the caller.
float Ramps(const auto& p, float t) {
  // Climbs from 0 to 1 over the attack; with no attack the division is skipped and the voice
  // starts at full level.
  float e = p.attack > 0 ? std::min(1.0f, t / p.attack) : 1.0f;
  if (p.release > 0) e *= std::clamp((p.dur - t) / p.release, 0.0f, 1.0f);
  return e;
}

// Phase counts cycles, and only its fraction matters. Triangle runs from -1 at 0 to 1 at 0.5 and
// back.
float Shape(Wave w, float phase) {
  float x = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * x);
    case Wave::Square: return x < 0.5f ? 0.6f : -0.6f;
    case Wave::Saw: return 2 * x - 1;
    case Wave::Triangle: return 1 - 4 * std::fabs(x - 0.5f);
  }
  return 0;
}

// Peak at 0.8 of full scale; short fades keep one-shots from clicking.
void Finish(std::vector<float>& d, int rate, bool loop) {
  float peak = 0;
  for (float v : d) peak = std::max(peak, std::fabs(v));
  // A silent buffer has peak 0 and stays silent instead of dividing by zero.
  float gain = peak > 0 ? 0.8f / peak : 0;
  // About 4 ms, 88 samples at 22050 Hz, but at most a quarter of the clip. Loops get none, as a
  // fade would leave a dip at the seam.
  std::size_t fade = loop ? 0 : std::min<std::size_t>(d.size() / 4, static_cast<std::size_t>(rate * 0.004f));
  for (std::size_t i = 0; i < d.size(); ++i) {
    float f = 1;
    if (i < fade) f = static_cast<float>(i) / fade;
    if (d.size() - i <= fade) f = std::min(f, static_cast<float>(d.size() - i - 1) / fade);
    d[i] *= gain * f;
  }
}

// 32-bit FNV-1a. Renaming a recipe changes its seed and so its random parts.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

// Note 69 is 440 Hz and every 12 notes double it, so 81 is 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// --- Buffer and voices ----------------------------------------------------------

SynthBuffer::SynthBuffer(float seconds, int rate, bool loop, std::uint32_t seed)
    : seconds_(seconds),
      data_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f),
      rate_(rate),
      wrap_(loop),
      rng_(seed) {}

// In a loop of 100 samples, index 105 lands on 5; otherwise it is dropped. Negative indices are
// dropped in both cases.
void SynthBuffer::Mix(long i, float v) {
  long n = static_cast<long>(data_.size());
  if (i >= n) {
    if (!wrap_) return;
    i %= n;
  }
  if (i >= 0) data_[i] += v;
}

void SynthBuffer::Add(const Tone& p) {
  long first = std::lround(p.start * rate_);
  long n = std::lround(p.dur * rate_);
  double phase = 0;
  // Glide and decay advance by a constant factor per sample.
  double f = p.f0, glide = std::pow(static_cast<double>(p.f1) / p.f0, 1.0 / std::max(1L, n));
  // With decay 3 the level falls to about 0.05 after one second.
  double level = 1, fall = std::exp(-static_cast<double>(p.decay) / rate_);
  double vibrato = 1;
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate_;
    if (p.vibDepth > 0 && i % 16 == 0) vibrato = 1 + p.vibDepth * std::sin(kTau * p.vibHz * t);
    // Adding up cycles keeps the wave continuous while glide and vibrato change the frequency.
    phase += f * vibrato / rate_;
    Mix(first + i, p.amp * static_cast<float>(level) * Ramps(p, t) * Shape(p.wave, static_cast<float>(phase)));
    f *= glide;
    level *= fall;
  }
}

void SynthBuffer::Add(const Noise& p) {
  long first = std::lround(p.start * rate_);
  long n = std::lround(p.dur * rate_);
  float low = 0, k = 0;
  double level = 1, fall = std::exp(-static_cast<double>(p.decay) / rate_);
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate_;
    if (i % 16 == 0) {  // the cut-off glides slowly: refresh the filter now and then
      float cutoff = p.c0 + (p.c1 - p.c0) * (t / p.dur);
      // Higher cut-offs bring k nearer 1, so the filter follows its input faster: 2500 Hz at 22050
      // gives about 0.51. Sample 0 passes the test above, so k is set before its first use.
      k = 1 - std::exp(-kTau * cutoff / rate_);
    }
    float x = rng_.Range(-1.0f, 1.0f);
    low += k * (x - low);
    float v = p.highPass ? x - low : low;
    Mix(first + i, p.amp * static_cast<float>(level) * Ramps(p, t) * v);
    level *= fall;
  }
}

void SynthBuffer::Pluck(float start, float dur, float freq, float amp, float damping) {
  // The delay length sets the pitch: 441 Hz at 22050 gives 50 samples. At least two are needed so
  // that each has a neighbour to average with.
  int period = std::max(2, static_cast<int>(rate_ / freq));
  std::vector<float> line(period);
  for (float& s : line) s = rng_.Range(-1.0f, 1.0f);
  long first = std::lround(start * rate_);
  long n = std::lround(dur * rate_);
  for (long i = 0; i < n; ++i) {
    int j = static_cast<int>(i % period);
    int k = (j + 1) % period;
    float v = line[j];
    // Averaging neighbours dulls the tone on every pass, and damping below 1 makes it die away
    // sooner.
    line[j] = damping * 0.5f * (line[j] + line[k]);
    float fade = std::clamp((dur - static_cast<float>(i) / rate_) / 0.03f, 0.0f, 1.0f);
    Mix(first + i, amp * v * fade);
  }
}

void SynthBuffer::Jingle(std::initializer_list<int> notes, float step, float amp, Wave w) {
  std::size_t i = 0;
  for (int note : notes) {
    float f = Midi(static_cast<float>(note));
    bool last = i + 1 == notes.size();
    // Earlier notes overlap the next by half a step. In a one-second clip with step 0.2, the third
    // and last note starts at 0.4 and lasts 0.6.
    float len = last ? static_cast<float>(data_.size()) / rate_ - i * step : step * 1.5f;
    Add(Tone{i * step, len, f, f, amp, 0.005f, last ? 0.6f : 0.05f, last ? 0.8f : 3, 5, 0.004f, w});
    ++i;
  }
}

void SynthBuffer::Clapping(float dur, int claps) {
  for (int i = 0; i < claps; ++i) {
    // Leaves room for a 0.04 s clap before dur, which must therefore exceed 0.05.
    float t = rng_.Range(0.0f, dur - 0.05f);
    float fade = 1 - t / dur;
    Add(Noise{t, 0.04f, 0.35f * fade, 0.001f, 0.01f, 60, 2500, 1200, true});
  }
}

void SynthBuffer::Music(const MusicStyle& s) {
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = s.minor ? kMinor : kMajor;
  float beat = 60.0f / s.bpm;
  // Eight seconds at 120 bpm give 16 beats, one pass through the four chords. A loop needs a whole
  // number of beats to repeat evenly.
  int beats = static_cast<int>(std::lround(seconds_ / beat));
  for (int i = 0; i < beats; ++i) {
    float t = i * beat;
    int bar = (i / 4) % 4;
    int degree = s.chords[bar];
    int chordRoot = s.root + scale[degree % 7];
    // Bass on every beat, the chord's root and fifth in turn.
    float bass = Midi(static_cast<float>(chordRoot - 24 + (i % 2 ? 7 : 0)));
    Add(Tone{t, beat, bass, bass, 0.22f, 0.01f, 0.03f, 1.5f, 0, 0, Wave::Triangle});
    // A soft pad at the start of each bar.
    if (i % 4 == 0) {
      for (int k : {0, 2, 4}) {
        // Stacks every second scale degree into a triad, an octave up once past the seventh:
        // degree 5 with k 4 is 9, so scale[2] plus 12.
        float f = Midi(static_cast<float>(s.root + scale[(degree + k) % 7] + ((degree + k) >= 7 ? 12 : 0) - 12));
        // Overlaps the next bar's pad so the harmony never drops out.
        Add(Tone{t, beat * 4 + 0.4f, f, f, 0.06f, 0.3f, 0.4f, 0, 5, 0.004f, Wave::Sine});
      }
    }
    // Drums: kick on beats one and three, snare on two and four, hats on halves.
    if (i % 2 == 0) Add(Tone{t, 0.18f, 120, 45, 0.5f * s.drive, 0.002f, 0.03f, 12});
    else Add(Noise{t, 0.15f, 0.25f * s.drive, 0.001f, 0.03f, 18, 3500, 1500});
    for (int h = 0; h < 2; ++h) Add(Noise{t + h * beat / 2, 0.05f, 0.08f * s.drive, 0.001f, 0.01f, 40, 6000, 6000, true});
    // Melody: notes of the scale around the chord, on half beats.
    for (int h = 0; h < 2; ++h) {
      // A density of 0.7 keeps roughly 70 % of the half beats. A skipped one draws no pitch, so
      // changing the density also changes later notes.
      if (rng_.Value() > s.melodyDensity) continue;
      int step = degree + rng_.Range(0, 5);
      float f = Midi(static_cast<float>(s.root + 12 + scale[step % 7] + (step >= 7 ? 12 : 0)));
      Add(Tone{t + h * beat / 2, beat * 0.45f, f, f, 0.12f, 0.01f, 0.05f, 3, 6, 0.006f, s.lead});
    }
  }
}

// --- Clips ------------------------------------------------------------------------

AudioSynth::AudioSynth(std::uint32_t seed, int sampleRate)
    : seed_(seed), sampleRate_(sampleRate == 44100 ? 44100 : 22050) {}

std::size_t AudioSynth::SampleCount(const SoundRecipe& recipe) const {
  // Must round as SynthBuffer does, because a deferred clip reports this count before its samples
  // exist.
  return static_cast<std::size_t>(std::lround(recipe.seconds * static_cast<float>(sampleRate_)));
}

AudioClipPtr AudioSynth::Make(const SoundRecipe& recipe) const {
  SynthBuffer b(recipe.seconds, sampleRate_, recipe.loop, seed_ ^ NameHash(recipe.name));
  if (recipe.make) recipe.make(b);
  // Must come before the conversion, which would clip any sum of voices beyond 1.
  Finish(b.data(), sampleRate_, recipe.loop);
  return AudioClip::FromFloats(std::string(recipe.name), sampleRate_, b.data());
}

}  // namespace wb
