#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace wb {

namespace {
constexpr float kTau = 6.28318530718f;

enum class Wave { Sine, Square, Saw, Triangle };

// One synthesised voice: a tone gliding exponentially from f0 to f1.
struct Tone {
  float start = 0, dur = 1;
  float f0 = 440, f1 = 440;
  float amp = 0.5f;
  float attack = 0.005f, release = 0.02f;
  float decay = 0;  // exponential decay per second
  float vibHz = 0, vibDepth = 0;  // vibrato rate and depth (fraction of the frequency)
  Wave wave = Wave::Sine;
};

// Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (Hz).
struct Noise {
  float start = 0, dur = 1;
  float amp = 0.5f;
  float attack = 0.002f, release = 0.02f;
  float decay = 0;
  float c0 = 4000, c1 = 4000;
  bool highPass = false;  // keep what the low-pass removes (hiss)
};

struct Buffer {
  std::vector<float> data;
  int rate;
  bool wrap;  // a loop: what runs past the end continues at the start
  RandomGenerator rng;

  void Mix(long i, float v) {
    long n = static_cast<long>(data.size());
    if (i >= n) {
      if (!wrap) return;
      i %= n;
    }
    if (i >= 0) data[i] += v;
  }
  // Attack and release ramps; the exponential decay is carried by the caller.
  float Ramps(const auto& p, float t) const {
    float e = p.attack > 0 ? std::min(1.0f, t / p.attack) : 1.0f;
    if (p.release > 0) e *= std::clamp((p.dur - t) / p.release, 0.0f, 1.0f);
    return e;
  }
};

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

void Add(Buffer& b, const Tone& p) {
  long first = std::lround(p.start * b.rate);
  long n = std::lround(p.dur * b.rate);
  double phase = 0;
  // Glide and decay advance by a constant factor per sample.
  double f = p.f0, glide = std::pow(static_cast<double>(p.f1) / p.f0, 1.0 / std::max(1L, n));
  double level = 1, fall = std::exp(-static_cast<double>(p.decay) / b.rate);
  double vibrato = 1;
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / b.rate;
    if (p.vibDepth > 0 && i % 16 == 0) vibrato = 1 + p.vibDepth * std::sin(kTau * p.vibHz * t);
    phase += f * vibrato / b.rate;
    b.Mix(first + i, p.amp * static_cast<float>(level) * b.Ramps(p, t) * Shape(p.wave, static_cast<float>(phase)));
    f *= glide;
    level *= fall;
  }
}

void Add(Buffer& b, const Noise& p) {
  long first = std::lround(p.start * b.rate);
  long n = std::lround(p.dur * b.rate);
  float low = 0, k = 0;
  double level = 1, fall = std::exp(-static_cast<double>(p.decay) / b.rate);
  for (long i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / b.rate;
    if (i % 16 == 0) {  // the cut-off glides slowly: refresh the filter now and then
      float cutoff = p.c0 + (p.c1 - p.c0) * (t / p.dur);
      k = 1 - std::exp(-kTau * cutoff / b.rate);
    }
    float x = b.rng.Range(-1.0f, 1.0f);
    low += k * (x - low);
    float v = p.highPass ? x - low : low;
    b.Mix(first + i, p.amp * static_cast<float>(level) * b.Ramps(p, t) * v);
    level *= fall;
  }
}

// A plucked string (Karplus-Strong): a burst of noise circulating in a delay line.
void Pluck(Buffer& b, float start, float dur, float freq, float amp, float damping) {
  int period = std::max(2, static_cast<int>(b.rate / freq));
  std::vector<float> line(period);
  for (float& s : line) s = b.rng.Range(-1.0f, 1.0f);
  long first = std::lround(start * b.rate);
  long n = std::lround(dur * b.rate);
  for (long i = 0; i < n; ++i) {
    int j = static_cast<int>(i % period);
    int k = (j + 1) % period;
    float v = line[j];
    line[j] = damping * 0.5f * (line[j] + line[k]);
    float fade = std::clamp((dur - static_cast<float>(i) / b.rate) / 0.03f, 0.0f, 1.0f);
    b.Mix(first + i, amp * v * fade);
  }
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// --- Music -------------------------------------------------------------------

struct MusicStyle {
  float bpm;
  int root;                    // MIDI note of the key
  std::array<int, 4> chords;   // scale degrees of the chord roots, one per bar
  bool minor;
  float melodyDensity;         // chance of a note on each half beat
  float drive;                 // drums' loudness
  Wave lead;
};

void Music(Buffer& b, float seconds, const MusicStyle& s) {
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = s.minor ? kMinor : kMajor;
  float beat = 60.0f / s.bpm;
  int beats = static_cast<int>(std::lround(seconds / beat));
  for (int i = 0; i < beats; ++i) {
    float t = i * beat;
    int bar = (i / 4) % 4;
    int degree = s.chords[bar];
    int chordRoot = s.root + scale[degree % 7];
    // Bass on every beat, the chord's root and fifth in turn.
    float bass = Midi(static_cast<float>(chordRoot - 24 + (i % 2 ? 7 : 0)));
    Add(b, Tone{t, beat, bass, bass, 0.22f, 0.01f, 0.03f, 1.5f, 0, 0, Wave::Triangle});
    // A soft pad at the start of each bar.
    if (i % 4 == 0) {
      for (int k : {0, 2, 4}) {
        float f = Midi(static_cast<float>(s.root + scale[(degree + k) % 7] + ((degree + k) >= 7 ? 12 : 0) - 12));
        // Overlaps the next bar's pad so the harmony never drops out.
        Add(b, Tone{t, beat * 4 + 0.4f, f, f, 0.06f, 0.3f, 0.4f, 0, 5, 0.004f, Wave::Sine});
      }
    }
    // Drums: kick on beats one and three, snare on two and four, hats on halves.
    if (i % 2 == 0) Add(b, Tone{t, 0.18f, 120, 45, 0.5f * s.drive, 0.002f, 0.03f, 12});
    else Add(b, Noise{t, 0.15f, 0.25f * s.drive, 0.001f, 0.03f, 18, 3500, 1500});
    for (int h = 0; h < 2; ++h) Add(b, Noise{t + h * beat / 2, 0.05f, 0.08f * s.drive, 0.001f, 0.01f, 40, 6000, 6000, true});
    // Melody: notes of the scale around the chord, on half beats.
    for (int h = 0; h < 2; ++h) {
      if (b.rng.Value() > s.melodyDensity) continue;
      int step = degree + b.rng.Range(0, 5);
      float f = Midi(static_cast<float>(s.root + 12 + scale[step % 7] + (step >= 7 ? 12 : 0)));
      Add(b, Tone{t + h * beat / 2, beat * 0.45f, f, f, 0.12f, 0.01f, 0.05f, 3, 6, 0.006f, s.lead});
    }
  }
}

// --- Effects -----------------------------------------------------------------

void Groan(Buffer& b, float dur, float f0, float f1, float rough) {
  Add(b, Tone{0, dur, f0, f1, 0.45f, 0.15f, 0.3f, 0, 5.5f, 0.05f, Wave::Saw});
  Add(b, Tone{0, dur, f0 * 2.01f, f1 * 2.0f, 0.15f, 0.2f, 0.3f, 0, 4, 0.04f, Wave::Square});
  Add(b, Noise{0, dur, rough, 0.1f, 0.3f, 0, 600, 300});
}

void Cry(Buffer& b, float dur, float f0, float f1, float vib) {
  Add(b, Tone{0, dur, f0, f1, 0.4f, 0.03f, dur * 0.4f, 0.5f, 6, vib, Wave::Saw});
  Add(b, Tone{0, dur, f0 * 1.5f, f1 * 1.5f, 0.15f, 0.03f, dur * 0.4f, 0.5f, 6, vib, Wave::Sine});
}

void Jingle(Buffer& b, const std::vector<int>& notes, float step, float amp, Wave w) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    float f = Midi(static_cast<float>(notes[i]));
    bool last = i + 1 == notes.size();
    float len = last ? static_cast<float>(b.data.size()) / b.rate - i * step : step * 1.5f;
    Add(b, Tone{i * step, len, f, f, amp, 0.005f, last ? 0.6f : 0.05f, last ? 0.8f : 3, 5, 0.004f, w});
  }
}

void Clapping(Buffer& b, float dur, int claps) {
  for (int i = 0; i < claps; ++i) {
    float t = b.rng.Range(0.0f, dur - 0.05f);
    float fade = 1 - t / dur;
    Add(b, Noise{t, 0.04f, 0.35f * fade, 0.001f, 0.01f, 60, 2500, 1200, true});
  }
}

void Recipe(std::string_view n, float d, Buffer& b) {
  if (n == "bow_draw") {
    Add(b, Noise{0, d, 0.35f, 0.2f, 0.1f, 0, 300, 2500});
    Add(b, Tone{0, d, 90, 160, 0.2f, 0.2f, 0.1f, 0, 18, 0.08f, Wave::Saw});
  } else if (n == "bow_release") {
    Pluck(b, 0, d, 110, 0.8f, 0.996f);
    Add(b, Noise{0, 0.05f, 0.3f, 0.001f, 0.02f, 0, 5000, 2000});
  } else if (n == "arrow_flight") {
    Add(b, Noise{0, d, 0.4f, 0.0f, 0.0f, 0, 1800, 1800, true});
  } else if (n == "arrow_hit") {
    Add(b, Tone{0, d, 160, 60, 0.8f, 0.001f, 0.05f, 18});
    Add(b, Noise{0, 0.08f, 0.4f, 0.001f, 0.03f, 0, 1200, 300});
  } else if (n == "zombie_groan_1") {
    Groan(b, d, 95, 80, 0.1f);
  } else if (n == "zombie_groan_2") {
    Groan(b, d, 75, 62, 0.12f);
  } else if (n == "zombie_groan_3") {
    Groan(b, d, 110, 70, 0.25f);
  } else if (n == "zombie_cry_1") {
    Cry(b, d, 260, 110, 0.05f);
  } else if (n == "zombie_cry_2") {
    Cry(b, d, 200, 90, 0.08f);
  } else if (n == "zombie_fall") {
    Add(b, Tone{0, d, 90, 40, 0.8f, 0.002f, 0.1f, 9});
    Add(b, Noise{0, 0.2f, 0.4f, 0.002f, 0.1f, 8, 800, 200});
  } else if (n == "explosion") {
    Add(b, Noise{0, d, 1.0f, 0.003f, 0.2f, 2.5f, 3000, 150});
    Add(b, Tone{0, d, 70, 30, 0.6f, 0.003f, 0.2f, 3});
  } else if (n == "fuse") {
    Add(b, Noise{0, d, 0.35f, 0, 0, 0, 5000, 5000, true});
    for (int i = 0; i < 12; ++i) Add(b, Noise{b.rng.Range(0.0f, d), 0.01f, 0.4f, 0.001f, 0.005f, 0, 7000, 7000, true});
  } else if (n == "balloon_pop") {
    Add(b, Noise{0, 0.12f, 0.9f, 0.0005f, 0.05f, 25, 6000, 2500});
    Add(b, Tone{0, 0.08f, 900, 300, 0.3f, 0.0005f, 0.03f, 30});
    Add(b, Noise{0.1f, d - 0.1f, 0.05f, 0.05f, 0.3f, 3, 1500, 500});
  } else if (n == "coin") {
    Add(b, Tone{0, 0.1f, Midi(83), Midi(83), 0.4f, 0.002f, 0.02f, 4, 0, 0, Wave::Square});
    Add(b, Tone{0.08f, d - 0.08f, Midi(88), Midi(88), 0.4f, 0.002f, 0.1f, 6, 0, 0, Wave::Square});
  } else if (n == "button_click") {
    Add(b, Tone{0, d, 1800, 900, 0.5f, 0.0005f, 0.02f, 40, 0, 0, Wave::Square});
  } else if (n == "focus_move") {
    Add(b, Tone{0, d, 1200, 1100, 0.3f, 0.0005f, 0.02f, 40});
  } else if (n == "popup_open") {
    Add(b, Tone{0, d, 400, 900, 0.4f, 0.005f, 0.05f, 4, 0, 0, Wave::Triangle});
  } else if (n == "popup_close") {
    Add(b, Tone{0, d, 800, 350, 0.4f, 0.005f, 0.05f, 4, 0, 0, Wave::Triangle});
  } else if (n == "typing") {
    Add(b, Noise{0, d, 0.4f, 0.0005f, 0.02f, 60, 3000, 1500, true});
    Add(b, Tone{0, d, b.rng.Range(700.0f, 900.0f), 600, 0.2f, 0.0005f, 0.02f, 50, 0, 0, Wave::Square});
  } else if (n == "target_up") {
    Add(b, Tone{0, d, 180, 320, 0.4f, 0.005f, 0.05f, 8, 0, 0, Wave::Triangle});
    Add(b, Noise{d * 0.6f, d * 0.4f, 0.3f, 0.001f, 0.05f, 20, 1500, 600});
  } else if (n == "target_down") {
    Add(b, Tone{0, d, 300, 120, 0.4f, 0.005f, 0.05f, 8, 0, 0, Wave::Triangle});
    Add(b, Noise{d * 0.5f, d * 0.5f, 0.5f, 0.001f, 0.05f, 15, 1200, 300});
  } else if (n == "obstacle_hit") {
    Add(b, Tone{0, d, 140, 70, 0.6f, 0.001f, 0.05f, 14});
    Add(b, Noise{0, 0.15f, 0.5f, 0.001f, 0.05f, 20, 2000, 500});
  } else if (n == "obstacle_break") {
    for (int i = 0; i < 6; ++i) {
      float t = b.rng.Range(0.0f, d * 0.6f);
      Add(b, Noise{t, 0.25f, 0.5f, 0.001f, 0.1f, 10, 2500, 400});
      Add(b, Tone{t, 0.2f, b.rng.Range(150.0f, 300.0f), 80, 0.3f, 0.001f, 0.05f, 15});
    }
  } else if (n == "door_open") {
    Add(b, Tone{0, d, 300, 520, 0.25f, 0.05f, 0.1f, 0, 22, 0.06f, Wave::Saw});
  } else if (n == "door_close") {
    Add(b, Tone{0, d * 0.6f, 480, 300, 0.2f, 0.03f, 0.05f, 0, 22, 0.06f, Wave::Saw});
    Add(b, Tone{d * 0.6f, d * 0.4f, 120, 60, 0.7f, 0.001f, 0.05f, 12});
  } else if (n == "powerup") {
    Jingle(b, {67, 71, 74, 79}, 0.12f, 0.3f, Wave::Square);
    Add(b, Noise{0, d, 0.1f, 0.3f, 0.3f, 0, 6000, 6000, true});
  } else if (n == "sword_swing") {
    Add(b, Noise{0, d, 0.6f, 0.08f, 0.15f, 0, 800, 5000, true});
  } else if (n == "smoke_puff") {
    Add(b, Noise{0, d, 0.6f, 0.01f, 0.3f, 4, 1500, 300});
  } else if (n == "firework") {
    Add(b, Tone{0, 0.4f, 600, 1800, 0.15f, 0.01f, 0.05f, 0});
    Add(b, Noise{0.4f, d - 0.4f, 0.8f, 0.002f, 0.3f, 4, 4000, 500});
  } else if (n == "cannon") {
    Add(b, Noise{0, d, 0.9f, 0.002f, 0.2f, 4, 2000, 100});
    Add(b, Tone{0, d, 60, 35, 0.7f, 0.002f, 0.2f, 4});
  } else if (n == "pig_laugh") {
    for (int i = 0; i < 4; ++i) Add(b, Tone{i * 0.18f, 0.14f, 420, 300, 0.35f, 0.01f, 0.04f, 4, 30, 0.1f, Wave::Saw});
  } else if (n == "pig_die") {
    Add(b, Tone{0, d, 900, 300, 0.4f, 0.01f, 0.2f, 1, 25, 0.08f, Wave::Saw});
  } else if (n == "bull_moo") {
    Add(b, Tone{0, d, 110, 90, 0.5f, 0.1f, 0.3f, 0, 4, 0.03f, Wave::Saw});
    Add(b, Tone{0, d, 220, 175, 0.2f, 0.1f, 0.3f, 0, 4, 0.03f, Wave::Square});
  } else if (n == "bull_step") {
    Add(b, Tone{0, d, 100, 50, 0.6f, 0.001f, 0.05f, 20});
    Add(b, Noise{0, 0.08f, 0.3f, 0.001f, 0.03f, 20, 900, 300});
  } else if (n == "peasant_cry") {
    Cry(b, d, 420, 220, 0.06f);
  } else if (n == "peasant_saved") {
    Jingle(b, {72, 76, 79}, 0.15f, 0.3f, Wave::Triangle);
  } else if (n == "princess_help") {
    Cry(b, 0.6f, 700, 900, 0.03f);
    Add(b, Tone{0.7f, d - 0.7f, 750, 950, 0.35f, 0.03f, 0.3f, 0.4f, 6, 0.03f, Wave::Saw});
  } else if (n == "king_help") {
    Cry(b, 0.6f, 220, 300, 0.03f);
    Add(b, Tone{0.7f, d - 0.7f, 240, 320, 0.35f, 0.03f, 0.3f, 0.4f, 6, 0.03f, Wave::Saw});
  } else if (n == "princess_cry") {
    Cry(b, d, 950, 300, 0.04f);
  } else if (n == "king_cry") {
    Cry(b, d, 300, 90, 0.04f);
  } else if (n == "kiss") {
    Add(b, Noise{0, 0.06f, 0.5f, 0.001f, 0.02f, 30, 4000, 2000});
    Add(b, Tone{0.04f, d - 0.04f, 1200, 1700, 0.15f, 0.005f, 0.2f, 6});
  } else if (n == "victory") {
    Jingle(b, {60, 64, 67, 72, 67, 72, 76, 79}, 0.25f, 0.3f, Wave::Square);
  } else if (n == "win_clapping") {
    Clapping(b, d, 90);
  } else if (n == "defeat") {
    Add(b, Tone{0, d, 180, 120, 0.3f, 0.3f, 0.8f, 0, 3, 0.05f, Wave::Saw});
    Add(b, Tone{0, d, 240, 150, 0.2f, 0.3f, 0.8f, 0, 3.5f, 0.05f, Wave::Saw});
    Add(b, Noise{0, d, 0.15f, 0.3f, 0.8f, 0, 700, 400});
  } else if (n == "crow") {
    for (int i = 0; i < 2; ++i) {
      Add(b, Tone{i * 0.5f, 0.35f, 700, 500, 0.3f, 0.01f, 0.1f, 2, 40, 0.1f, Wave::Saw});
      Add(b, Noise{i * 0.5f, 0.35f, 0.2f, 0.01f, 0.1f, 2, 3000, 1500, true});
    }
  } else if (n == "music_menu") {
    Music(b, d, {90, 57, {0, 5, 3, 4}, true, 0.5f, 0.6f, Wave::Triangle});
  } else if (n == "music_level") {
    Music(b, d, {120, 55, {0, 3, 4, 0}, true, 0.6f, 1.0f, Wave::Square});
  } else if (n == "music_tension") {
    Music(b, d, {140, 52, {0, 0, 5, 4}, true, 0.75f, 1.2f, Wave::Saw});
  } else if (n == "music_gravity") {
    Music(b, d, {96, 62, {0, 4, 5, 3}, false, 0.5f, 0.5f, Wave::Sine});
  } else if (n == "music_dancer") {
    Music(b, d, {120, 60, {0, 5, 3, 4}, false, 0.7f, 1.0f, Wave::Square});
  } else if (n == "music_win") {
    Music(b, d, {120, 60, {0, 3, 4, 0}, false, 0.6f, 0.8f, Wave::Triangle});
  }
}

// Peak at 0.8 of full scale; short fades keep one-shots from clicking.
void Finish(std::vector<float>& d, int rate, bool loop) {
  float peak = 0;
  for (float v : d) peak = std::max(peak, std::fabs(v));
  float gain = peak > 0 ? 0.8f / peak : 0;
  std::size_t fade = loop ? 0 : std::min<std::size_t>(d.size() / 4, static_cast<std::size_t>(rate * 0.004f));
  for (std::size_t i = 0; i < d.size(); ++i) {
    float f = 1;
    if (i < fade) f = static_cast<float>(i) / fade;
    if (d.size() - i <= fade) f = std::min(f, static_cast<float>(d.size() - i - 1) / fade);
    d[i] *= gain * f;
  }
}

std::uint32_t NameHash(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}
}  // namespace

AudioSynth::AudioSynth(std::uint32_t seed, int sampleRate)
    : seed_(seed), sampleRate_(sampleRate == 44100 ? 44100 : 22050) {}

int AudioSynth::Find(std::string_view name) {
  for (std::size_t i = 0; i < kSoundTable.size(); ++i)
    if (kSoundTable[i].name == name) return static_cast<int>(i);
  return -1;
}

AudioClipPtr AudioSynth::Make(std::string_view name) const {
  int i = Find(name);
  return i < 0 ? nullptr : Make(i);
}

AudioClipPtr AudioSynth::Make(int index) const {
  const SoundEntry& e = kSoundTable.at(static_cast<std::size_t>(index));
  std::size_t n = static_cast<std::size_t>(std::lround(e.seconds * sampleRate_));
  Buffer b{std::vector<float>(n, 0.0f), sampleRate_, e.loop, RandomGenerator(seed_ ^ NameHash(e.name))};
  Recipe(e.name, e.seconds, b);
  Finish(b.data, sampleRate_, e.loop);
  return AudioClip::FromFloats(std::string(e.name), sampleRate_, b.data);
}

}  // namespace wb
