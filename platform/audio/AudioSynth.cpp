/*
 * Turns a sound recipe into a clip: Make creates a silent buffer, lets the recipe add voices to
 * it, scales the peak and converts the result to 16 bits. Voices compute their samples one by one
 * and pass them to Mix, which handles the clip's end and feeds the reverb send. Since the send is
 * taken as samples are mixed, SetSend must come before the voices it should affect and Reverb
 * after them; Limit reshapes whatever is in the buffer when it is called. All voices of a clip
 * draw from one generator, so reordering the noisy ones in a recipe changes its samples.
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
  // The two ramps multiply, so a tone shorter than attack plus release never reaches full level.
  // With dur 0.05 and release 0.02, t = 0.04 gives a release factor of 0.5.
  float e = p.attack > 0 ? std::min(1.0f, t / p.attack) : 1.0f;
  if (p.release > 0) e *= std::clamp((p.dur - t) / p.release, 0.0f, 1.0f);
  return e;
}

float Shape(Wave w, float phase) {
  // Keeps the fraction of the phase, so callers may let it grow without wrapping it.
  float x = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTau * x);
    // Held at 0.6 where the other shapes reach 1, as a square carries more energy at the same
    // peak.
    case Wave::Square: return x < 0.5f ? 0.6f : -0.6f;
    case Wave::Saw: return 2 * x - 1;
    // Runs from -1 at x = 0 through 0 at 0.25 to 1 at 0.5, then back down.
    case Wave::Triangle: return 1 - 4 * std::fabs(x - 0.5f);
  }
  return 0;
}

// Peak at 0.8 of full scale; short fades keep one-shots from clicking.
void Finish(std::vector<float>& d, int rate, bool loop) {
  float peak = 0;
  for (float v : d) peak = std::max(peak, std::fabs(v));
  // A silent buffer gets gain 0 rather than a division by zero.
  float gain = peak > 0 ? 0.8f / peak : 0;
  // 4 ms is 88 samples at 22050; the quarter cap keeps the two fades of a tiny clip apart, so 100
  // samples fade over 25. Loops get no fade, which would be heard as a dip at the seam. With fade
  // 0 neither test below passes, so nothing divides by it.
  std::size_t fade = loop ? 0 : std::min<std::size_t>(d.size() / 4, static_cast<std::size_t>(rate * 0.004f));
  for (std::size_t i = 0; i < d.size(); ++i) {
    float f = 1;
    if (i < fade) f = static_cast<float>(i) / fade;
    if (d.size() - i <= fade) f = std::min(f, static_cast<float>(d.size() - i - 1) / fade);
    d[i] *= gain * f;
  }
}

// FNV-1a, relying on unsigned wrap-around. Unlike std::hash, it gives the same value with every
// standard library, which keeps the seeds repeatable.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

// Twelve notes double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// --- Buffer and voices ----------------------------------------------------------

SynthBuffer::SynthBuffer(float seconds, int rate, bool loop, std::uint32_t seed)
    : seconds_(seconds),
      data_(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f),
      rate_(rate),
      wrap_(loop),
      rng_(seed) {}

// In a loop, samples past the end fold back to the start: index 130 of a 100-sample loop lands on
// 30, and a long voice may go round several times. A one-shot drops them. Negative indices are
// dropped in both cases.
void SynthBuffer::Mix(long i, float v) {
  long n = static_cast<long>(data_.size());
  if (i >= n) {
    if (!wrap_) return;
    i %= n;
  }
  if (i < 0) return;
  data_[i] += v;
  if (send_ > 0) {
    // Allocated by the first sample sent, so an empty wet_ tells Reverb there is nothing to do.
    if (wet_.empty()) wet_.assign(data_.size(), 0.0f);
    wet_[i] += v * send_;
  }
}

// Sums the phase sample by sample rather than computing it from t, so the pitch can glide without
// jumps in the wave. The glide is even in musical steps: halfway from 100 to 400 Hz it is at 200,
// not 250. f0 must not be zero, as the ratio divides by it.
void SynthBuffer::Add(const Tone& p) {
  long first = std::lround(p.start * rate_);
  long n = std::lround(p.dur * rate_);
  double phase = 0;
  // Glide and decay advance by a constant factor per sample.
  double f = p.f0, glide = std::pow(static_cast<double>(p.f1) / p.f0, 1.0 / std::max(1L, n));
  // After one second the level is e^-decay, so a decay of 3 leaves about 5%.
  double level = 1, fall = std::exp(-static_cast<double>(p.decay) / rate_);
  double vibrato = 1;
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate_;
    // The sine is refreshed every 16 samples to save work; a depth of 0.01 swings the frequency by
    // 1% either way.
    if (p.vibDepth > 0 && i % 16 == 0) vibrato = 1 + p.vibDepth * std::sin(kTau * p.vibHz * t);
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
      // Share of the gap to the input closed per sample: 4000 Hz at 22050 gives about 0.68.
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
  // The period is a whole number of samples, so high notes are slightly off: 1000 Hz at 22050
  // becomes 22 samples, about 1002 Hz. At least two are needed for the averaging below.
  int period = std::max(2, static_cast<int>(rate_ / freq));
  std::vector<float> line(period);
  for (float& s : line) s = rng_.Range(-1.0f, 1.0f);
  long first = std::lround(start * rate_);
  long n = std::lround(dur * rate_);
  for (long i = 0; i < n; ++i) {
    int j = static_cast<int>(i % period);
    int k = (j + 1) % period;
    float v = line[j];
    // Averaging neighbours wears away high frequencies first, as on a real string; damping scales
    // the whole loop and shortens the ring as it falls below 1.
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
    // Earlier notes last one and a half steps and so overlap the next. With three notes 0.1 s
    // apart in a 1 s clip, the last starts at 0.2 and gets 0.8 s. One that would start past the
    // end gets a negative length and adds nothing.
    float len = last ? static_cast<float>(data_.size()) / rate_ - i * step : step * 1.5f;
    Add(Tone{i * step, len, f, f, amp, 0.005f, last ? 0.6f : 0.05f, last ? 0.8f : 3, 5, 0.004f, w});
    ++i;
  }
}

void SynthBuffer::Clapping(float dur, int claps) {
  for (int i = 0; i < claps; ++i) {
    // Stopping 0.05 s early leaves room for a 0.04 s clap, so dur must be above 0.05.
    float t = rng_.Range(0.0f, dur - 0.05f);
    float fade = 1 - t / dur;
    Add(Noise{t, 0.04f, 0.35f * fade, 0.001f, 0.01f, 60, 2500, 1200, true});
  }
}

// --- Instruments ------------------------------------------------------------------

namespace {
constexpr int kSineSize = 4096;

// Attack/hold/release gate of a held note; t and the note's times in seconds.
float Gate(float t, float attack, float held, float release) {
  // The release begins after the held time, so a note sounds for held + release seconds; callers
  // must compute that many samples or the tail is cut off.
  float e = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  if (t > held) e *= std::max(0.0f, 1 - (t - held) / release);
  return e;
}

// Two-pole low-pass (two one-poles in a row); k from Coef().
struct LowPass {
  // The state belongs to one note: each needs a fresh filter, and Run must see its samples in
  // order.
  float a = 0, b = 0;
  float Run(float x, float k) {
    a += k * (x - a);
    b += k * (a - b);
    return b;
  }
};
// The cut-off is capped just below half the sample rate, which holds k under about 0.95.
float Coef(float cutoff, int rate) { return 1 - std::exp(-kTau * std::min(cutoff, rate * 0.45f) / rate); }
}  // namespace

// Advances the phase first, then reads between two table entries. The wrapped phase stays below 1,
// so i + 1 reaches at most the extra last entry.
void SynthBuffer::Sine(double& phase, double freq, float& out) {
  phase += freq / rate_;
  phase -= std::floor(phase);
  double x = phase * kSineSize;
  int i = static_cast<int>(x);
  float f = static_cast<float>(x - i);
  out = sine_[i] + f * (sine_[i + 1] - sine_[i]);
}

void SynthBuffer::Play(const Note& n) {
  // Built once per buffer, on the first note. The instruments that call Sine depend on this, so
  // they must be reached through Play. The extra entry repeats the start of the period for
  // interpolation.
  if (sine_.empty()) {
    sine_.resize(kSineSize + 1);
    for (int i = 0; i <= kSineSize; ++i) sine_[i] = std::sin(kTau * i / kSineSize);
  }
  switch (n.inst) {
    case Instrument::Pluck: PluckNote(n); break;
    case Instrument::Flute: FluteNote(n); break;
    case Instrument::Strings: StringsNote(n); break;
    case Instrument::Bass: BassNote(n); break;
    case Instrument::Bell: BellNote(n); break;
    case Instrument::Horn: HornNote(n); break;
  }
}

// Karplus-Strong with an all-pass for the fraction of the period, so high
// notes stay in tune; the string rings about 1.6 s unless let go sooner.
void SynthBuffer::PluckNote(const Note& n) {
  const float f = Midi(n.pitch);
  // The averaging of two neighbours reads half a sample early: the line is
  // half a sample longer than the period, the all-pass adds the fraction.
  const float period = static_cast<float>(rate_) / f + 0.5f;
  // A4 at 22050 needs 50.61 samples: a line of 50 and a fraction of 0.61 for the all-pass.
  int len = std::max(2, static_cast<int>(period));
  float frac = period - len;
  // A fraction near 0 would bring c near 1, where the all-pass itself rings. Borrowing a sample
  // turns 50.1 into 49 + 1.1 and leaves c at about -0.05.
  if (frac < 0.2f && len > 2) {
    --len;
    frac += 1;
  }
  const float c = (1 - frac) / (1 + frac);
  // Loss per trip round the line, chosen so that 1.6 s of trips multiply to 0.001 (-60 dB). At 440
  // Hz that is 704 trips of about 0.990 each.
  const float loss = std::exp(std::log(0.001f) / (1.6f * f));
  std::vector<float> line(len);
  float low = 0, mean = 0;
  for (float& s : line) mean += (s = low += 0.6f * (rng_.Range(-1.0f, 1.0f) - low));  // a soft pick
  mean /= len;
  // A constant offset would survive the averaging and fade only by the loss, so it is taken out
  // before the string starts.
  for (float& s : line) s -= mean;
  const long first = std::lround(n.start * rate_);
  // Even the shortest note rings for a quarter second. The 1.8 s cap below falls after the string
  // has dropped past -60 dB.
  const float ring = std::max(n.dur + 0.08f, 0.25f);
  const long count = std::lround(std::min(ring, 1.8f) * rate_);
  float apIn = 0, apOut = 0;
  int j = 0;
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate_;
    float v = line[j];
    float next = line[j + 1 < len ? j + 1 : 0];
    float avg = loss * 0.5f * (v + next);
    apOut = c * avg + apIn - c * apOut;
    apIn = avg;
    line[j] = apOut;
    if (++j == len) j = 0;
    float gate = std::min(1.0f, t / 0.002f) * std::clamp((ring - t) / 0.08f, 0.0f, 1.0f);
    Mix(first + i, n.amp * v * gate);
  }
}

void SynthBuffer::FluteNote(const Note& n) {
  const double f = Midi(n.pitch);
  const float release = 0.09f;
  const long first = std::lround(n.start * rate_);
  const long count = std::lround((n.dur + release) * rate_);
  double p1 = 0, p2 = 0, p3 = 0, pv = 0;
  float s1, s2, s3, vib;
  LowPass breath;
  // The breath noise is filtered at twice the note's frequency, so its colour follows the pitch.
  const float kb = Coef(static_cast<float>(f) * 2, rate_);
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate_;
    Sine(pv, 5.2, vib);
    float depth = 0.006f * std::clamp((t - 0.15f) / 0.3f, 0.0f, 1.0f);  // the vibrato comes late
    // All three harmonics are multiples of this one frequency, so they stay in tune with each
    // other through the vibrato.
    double fi = f * (1 + depth * vib);
    Sine(p1, fi, s1);
    Sine(p2, fi * 2, s2);
    Sine(p3, fi * 3, s3);
    float chiff = std::max(0.0f, 1 - t / 0.04f);
    // The noise gain starts at 3 and falls to 0.5 within 40 ms, giving the puff at the start of a
    // note.
    float air = breath.Run(rng_.Range(-1.0f, 1.0f), kb) * (0.5f + 2.5f * chiff);
    float e = Gate(t, 0.045f, n.dur, release);
    Mix(first + i, n.amp * e * (s1 + 0.22f * s2 + 0.07f * s3 + 0.35f * air));
  }
}

void SynthBuffer::StringsNote(const Note& n) {
  const float f = Midi(n.pitch);
  // Short notes are bowed hard (an ostinato), long ones swell.
  const float attack = std::min(0.14f, n.dur * 0.25f), release = std::min(0.3f, 0.05f + n.dur * 0.5f);
  const long first = std::lround(n.start * rate_);
  const long count = std::lround((n.dur + release) * rate_);
  // Three slightly mistuned saws beat against each other like several players: at 440 Hz they run
  // at about 438.5, 440 and 441.6.
  const float detune[3] = {0.9965f, 1.0f, 1.0037f};
  // Random starting phases keep the saws from lining up in one sharp edge at the start of each
  // note.
  double phase[3] = {rng_.Value(), rng_.Value(), rng_.Value()};
  double pv = rng_.Value();
  float vib;
  LowPass tone;
  // The filter opens with the pitch up to 2600 Hz, so notes above 650 Hz grow no brighter.
  const float k = Coef(std::min(f * 4.0f, 2600.0f), rate_);
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate_;
    Sine(pv, 5.5, vib);
    float saw = 0;
    for (int v = 0; v < 3; ++v) {
      phase[v] += f * detune[v] * (1 + 0.003f * vib) / rate_;
      phase[v] -= std::floor(phase[v]);
      saw += static_cast<float>(2 * phase[v] - 1);
    }
    float e = Gate(t, attack, n.dur, release);
    Mix(first + i, n.amp * e * 0.45f * tone.Run(saw, k));
  }
}

void SynthBuffer::BassNote(const Note& n) {
  const double f = Midi(n.pitch);
  const float release = 0.05f;
  const long first = std::lround(n.start * rate_);
  const long count = std::lround((n.dur + release) * rate_);
  double p1 = 0, p2 = 0;
  float s1, s2;
  double level = 1, fall = std::exp(-2.2 / rate_);
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate_;
    Sine(p1, f, s1);
    Sine(p2, f * 2, s2);
    float bite = std::max(0.0f, 1 - t / 0.05f);  // the finger's attack
    float e = Gate(t, 0.004f, n.dur, release) * static_cast<float>(level);
    // The second harmonic starts at 0.6 and settles at 0.25 after 50 ms.
    Mix(first + i, n.amp * e * (s1 + (0.25f + 0.35f * bite) * s2));
    level *= fall;
  }
}

void SynthBuffer::BellNote(const Note& n) {
  const double f = Midi(n.pitch);
  // The upper partials are not whole multiples of the note, which makes it sound like metal; they
  // also die away faster than the first.
  constexpr double kPartial[3] = {1.0, 2.76, 5.4};
  constexpr float kAmp[3] = {1.0f, 0.35f, 0.15f}, kDecay[3] = {3.0f, 7.0f, 14.0f};
  const float ring = std::max(n.dur, 1.2f);
  const long first = std::lround(n.start * rate_);
  const long count = std::lround(ring * rate_);
  for (int p = 0; p < 3; ++p) {
    // Partials this high would fold back as false tones. The list ascends, so the rest can be
    // skipped too: at 22050 a 2000 Hz note loses its 10800 Hz partial.
    if (f * kPartial[p] > rate_ * 0.45) break;
    double phase = 0, level = 1, fall = std::exp(-kDecay[p] / rate_);
    float s;
    for (long i = 0; i < count; ++i) {
      float t = static_cast<float>(i) / rate_;
      Sine(phase, f * kPartial[p], s);
      float e = std::min(1.0f, t / 0.001f) * std::clamp((ring - t) / 0.05f, 0.0f, 1.0f);
      Mix(first + i, n.amp * kAmp[p] * e * static_cast<float>(level) * s);
      level *= fall;
    }
  }
}

void SynthBuffer::HornNote(const Note& n) {
  const float f = Midi(n.pitch);
  const float release = 0.1f;
  const long first = std::lround(n.start * rate_);
  const long count = std::lround((n.dur + release) * rate_);
  double phase = 0, pv = 0;
  float vib;
  LowPass tone;
  for (long i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / rate_;
    Sine(pv, 4.8, vib);
    phase += f * (1 + 0.004f * vib * std::min(1.0f, t / 0.4f)) / rate_;
    phase -= std::floor(phase);
    // The cut-off, in multiples of the note, rises from 1.5 to 5 in 60 ms, then sinks towards 3.5.
    // Both branches give 5 at 0.06 s, so there is no jump.
    float open = t < 0.06f ? 1.5f + 3.5f * t / 0.06f : 3.5f + 1.5f * std::exp(-(t - 0.06f) * 6);
    float k = Coef(std::min(f * open, 3500.0f), rate_);
    float e = Gate(t, 0.03f, n.dur, release);
    Mix(first + i, n.amp * e * 0.8f * tone.Run(static_cast<float>(2 * phase - 1), k));
  }
}

// Each drum layers short tones and noises that all start from t and scale with a. The initialisers
// are positional, so reordering the fields of Tone or Noise would silently change every drum;
// omitted fields keep their defaults.
void SynthBuffer::Hit(Drum d, float t, float a) {
  switch (d) {
    case Drum::Kick:
      Add(Tone{t, 0.32f, 140, 42, a, 0.001f, 0.05f, 9});
      Add(Noise{t, 0.012f, 0.3f * a, 0.0005f, 0.008f, 0, 3000, 3000});
      break;
    case Drum::Snare:
      Add(Noise{t, 0.2f, 0.75f * a, 0.0005f, 0.05f, 18, 7000, 4000});
      Add(Tone{t, 0.12f, 200, 170, 0.4f * a, 0.0005f, 0.03f, 30});
      break;
    case Drum::Hat: Add(Noise{t, 0.05f, 0.45f * a, 0.0005f, 0.02f, 60, 5000, 5000, true}); break;
    case Drum::OpenHat: Add(Noise{t, 0.3f, 0.35f * a, 0.0005f, 0.08f, 10, 5000, 5000, true}); break;
    case Drum::LowTom:
      Add(Tone{t, 0.4f, 115, 80, a, 0.001f, 0.06f, 8});
      Add(Noise{t, 0.03f, 0.2f * a, 0.0005f, 0.02f, 0, 1500, 800});
      break;
    case Drum::HighTom:
      Add(Tone{t, 0.3f, 190, 140, 0.8f * a, 0.001f, 0.05f, 10});
      Add(Noise{t, 0.03f, 0.2f * a, 0.0005f, 0.02f, 0, 2000, 1000});
      break;
    case Drum::FrameDrum:  // a deep hand drum: the skin's boom and the palm's slap
      Add(Tone{t, 0.5f, 95, 62, a, 0.002f, 0.08f, 6});
      Add(Noise{t, 0.06f, 0.35f * a, 0.001f, 0.03f, 30, 900, 400});
      break;
    case Drum::Tambourine:
      // Three bursts 9 ms apart are too close to hear singly and blur into one rattle.
      for (int i = 0; i < 3; ++i) Add(Noise{t + i * 0.009f, 0.18f, 0.3f * a, 0.0005f, 0.06f, 16, 6500, 6500, true});
      break;
    case Drum::Clap:
      for (int i = 0; i < 3; ++i) Add(Noise{t + i * 0.011f, 0.09f, 0.5f * a, 0.0005f, 0.03f, 35, 2600, 1200, true});
      break;
  }
}

// --- Voice ----------------------------------------------------------------------------

namespace {
struct Formants {
  float f[3];
  float a[3];
};
// First three formants of an adult voice (Hz) and their levels.
Formants FormantsOf(Vowel v) {
  switch (v) {
    case Vowel::A: return {{800, 1200, 2500}, {1, 0.5f, 0.25f}};
    case Vowel::E: return {{500, 1800, 2500}, {1, 0.4f, 0.25f}};
    case Vowel::I: return {{300, 2200, 2900}, {1, 0.3f, 0.2f}};
    case Vowel::O: return {{480, 850, 2500}, {1, 0.5f, 0.15f}};
    case Vowel::U: return {{330, 700, 2400}, {1, 0.3f, 0.1f}};
  }
  // Reached only by a value outside the enum, which then sounds as A.
  return {{800, 1200, 2500}, {1, 0.5f, 0.25f}};
}

// A resonant band-pass (state-variable filter).
struct BandPass {
  // Both values carry over between samples, so each formant needs its own filter. In Run, f sets
  // the centre frequency and q the damping: a smaller q rings longer and narrower.
  float low = 0, band = 0;
  float Run(float x, float f, float q) {
    float high = x - low - q * band;
    band += f * high;
    low += f * band;
    return band;
  }
};
}  // namespace

void SynthBuffer::Add(const Vocal& v) {
  const long first = std::lround(v.start * rate_);
  const long n = std::lround(v.dur * rate_);
  const Formants a = FormantsOf(v.v0), b = FormantsOf(v.v1);
  BandPass filter[3];
  float g[3] = {0, 0, 0}, level[3] = {0, 0, 0};
  double phase = 0, pitch = v.f0;
  // The same constant-ratio glide as a Tone's, so f0 must not be zero here either.
  const double glide = std::pow(static_cast<double>(v.f1) / v.f0, 1.0 / std::max(1L, n));
  float jitter = 0, wobble = 1;
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate_;
    // Vibrato, jitter and the formants move slowly: refreshed every 32 samples.
    if (i % 32 == 0) {
      float u = t / v.dur;
      // Moves 30% of the way to a new random value each time, so the pitch wanders rather than
      // jumps.
      jitter += 0.3f * (rng_.Range(-1.0f, 1.0f) - jitter);
      wobble = 1 + v.vibDepth * std::sin(kTau * v.vibHz * t) + 0.06f * v.rough * jitter;
      for (int k = 0; k < 3; ++k) {
        // Halfway from A to O the first formant is at 640 Hz; a throat of 1.5 would raise it to
        // 960.
        float fk = (a.f[k] + (b.f[k] - a.f[k]) * u) * v.throat;
        // The cap at a fifth of the rate holds g under about 1.18; this kind of filter blows up as
        // g nears 2.
        g[k] = 2 * std::sin(3.14159265f * std::min(fk, rate_ * 0.2f) / rate_);
        level[k] = a.a[k] + (b.a[k] - a.a[k]) * u;
      }
    }
    phase += pitch * wobble / rate_;
    phase -= std::floor(phase);
    pitch *= glide;
    // A throat pulse: a saw softened at its edge, plus breath.
    float pulse = static_cast<float>(1 - 2 * phase);
    // Flattens the saw towards its ends while keeping them at 1 and -1: 0.5 becomes about 0.69.
    pulse = pulse * (1.5f - 0.5f * pulse * pulse);
    float x = pulse + (0.15f + 0.6f * v.rough) * rng_.Range(-1.0f, 1.0f);
    float out = 0;
    for (int k = 0; k < 3; ++k) out += level[k] * filter[k].Run(x, g[k], 0.18f);
    float e = (v.attack > 0 ? std::min(1.0f, t / v.attack) : 1.0f) *
              (v.release > 0 ? std::clamp((v.dur - t) / v.release, 0.0f, 1.0f) : 1.0f);
    Mix(first + i, v.amp * e * out * 0.5f);
  }
}

// --- Room and level -------------------------------------------------------------------

// Four damped combs in parallel into two all-passes (Schroeder). A loop is
// run twice round, the first only to fill the room, so its tail at the end
// carries on into its start.
void SynthBuffer::Reverb(float decay, float wet, float damping) {
  if (wet_.empty()) return;
  const float scale = rate_ / 44100.0f;
  // Delays in samples at 44100, halved at 22050. The lengths differ so that the echoes of the
  // combs rarely coincide.
  const int combLen[4] = {1116, 1188, 1277, 1356}, apLen[2] = {556, 341};
  std::vector<float> comb[4], ap[2];
  float fb[4], store[4] = {0, 0, 0, 0};
  for (int c = 0; c < 4; ++c) {
    comb[c].assign(std::max(1, static_cast<int>(combLen[c] * scale)), 0.0f);
    // Feedback that brings each comb to -60 dB after decay seconds whatever its length. At 22050
    // the first has 558 samples, and a decay of 1 s gives about 0.84. The floor on decay avoids
    // dividing by zero.
    fb[c] = std::pow(10.0f, -3.0f * static_cast<float>(comb[c].size()) / (rate_ * std::max(decay, 0.05f)));
  }
  for (int c = 0; c < 2; ++c) ap[c].assign(std::max(1, static_cast<int>(apLen[c] * scale)), 0.0f);
  std::size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
  const std::size_t n = wet_.size();
  for (int pass = wrap_ ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      float x = wet_[i] * 0.25f, y = 0;
      for (int c = 0; c < 4; ++c) {
        float out = comb[c][ci[c]];
        // A low-pass inside the feedback path: highs lose more on every trip, so the tail darkens
        // as it fades.
        store[c] = out * (1 - damping) + store[c] * damping;
        comb[c][ci[c]] = x + store[c] * fb[c];
        if (++ci[c] == comb[c].size()) ci[c] = 0;
        y += out;
      }
      for (int c = 0; c < 2; ++c) {
        float buf = ap[c][ai[c]];
        float out = buf - 0.5f * y;
        ap[c][ai[c]] = y + 0.5f * buf;
        if (++ai[c] == ap[c].size()) ai[c] = 0;
        y = out;
      }
      if (pass == 1) data_[i] += wet * y;
    }
  }
  // Emptied so that voices sent later can go through another Reverb call without repeating these.
  std::fill(wet_.begin(), wet_.end(), 0.0f);
}

void SynthBuffer::Limit(float drive) {
  float peak = 0;
  for (float v : data_) peak = std::max(peak, std::fabs(v));
  if (peak <= 0 || drive <= 0) return;
  const float norm = std::tanh(drive);
  // Sends the peak to exactly 1 and lifts what lies below it: with drive 2, a sample at half the
  // peak comes out at about 0.79.
  for (float& v : data_) v = std::tanh(drive * v / peak) / norm;
}

// --- Clips ------------------------------------------------------------------------

AudioSynth::AudioSynth(std::uint32_t seed, int sampleRate)
    : seed_(seed), sampleRate_(sampleRate == 44100 ? 44100 : 22050) {}

std::size_t AudioSynth::SampleCount(const SoundRecipe& recipe) const {
  // Must round as the SynthBuffer constructor does, because a deferred clip is given this length
  // before its samples exist. Half a second at 22050 gives 11025.
  return static_cast<std::size_t>(std::lround(recipe.seconds * static_cast<float>(sampleRate_)));
}

AudioClipPtr AudioSynth::Make(const SoundRecipe& recipe) const {
  // The name is part of the seed, so renaming a recipe changes its random sounds.
  SynthBuffer b(recipe.seconds, sampleRate_, recipe.loop, seed_ ^ NameHash(recipe.name));
  // A recipe without a function yields a silent clip of full length.
  if (recipe.make) recipe.make(b);
  Finish(b.data(), sampleRate_, recipe.loop);
  return AudioClip::FromFloats(std::string(recipe.name), sampleRate_, b.data(), {recipe.voices, recipe.duck});
}

}  // namespace wb
