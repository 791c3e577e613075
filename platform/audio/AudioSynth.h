#pragma once
// The synthesiser: makes clips from a seed at start-up, with no sample files.
// A recipe mixes voices (tones, filtered noise, plucked strings, jingles,
// applause, a simple music loop) into a buffer of the recipe's exact length;
// the clip is then peak-normalised. The same seed, sample rate and recipe give
// the same samples on every run, and each clip draws from its own generator
// (seed and name), so one clip never depends on which others were made first.
// Which sounds a game has is the game's business (its own recipe table).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/Random.h"
#include "platform/audio/AudioClip.h"

namespace wb {

enum class Wave { Sine, Square, Saw, Triangle };

// A tone gliding exponentially from f0 to f1 (Hz). Times in seconds.
struct Tone {
  float start = 0, dur = 1;
  float f0 = 440, f1 = 440;
  float amp = 0.5f;
  float attack = 0.005f, release = 0.02f;
  float decay = 0;                // exponential decay per second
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

// A music loop: bass, pad, drums and a random melody over four bars of chords.
struct MusicStyle {
  float bpm;
  int root;                   // MIDI note of the key
  std::array<int, 4> chords;  // scale degrees of the chord roots, one per bar
  bool minor;
  float melodyDensity;        // chance of a note on each half beat
  float drive;                // drums' loudness
  Wave lead;
};

// Frequency (Hz) of a MIDI note.
float Midi(float note);

// The samples of one clip while its recipe mixes them.
class SynthBuffer {
 public:
  // round(seconds x rate) samples of silence.
  SynthBuffer(float seconds, int rate, bool loop, std::uint32_t seed);

  float seconds() const { return seconds_; }  // the recipe's length
  int rate() const { return rate_; }
  RandomGenerator& rng() { return rng_; }
  std::vector<float>& data() { return data_; }

  void Add(const Tone& t);
  void Add(const Noise& n);
  // A plucked string (Karplus-Strong): a burst of noise circulating in a delay line.
  void Pluck(float start, float dur, float freq, float amp, float damping);
  // Notes (MIDI) `step` seconds apart; the last one rings to the clip's end.
  void Jingle(std::initializer_list<int> notes, float step, float amp, Wave w);
  // `claps` claps at random times within the first `dur` seconds, fading out.
  void Clapping(float dur, int claps);
  // Fills the clip with a loop in that style.
  void Music(const MusicStyle& s);

 private:
  void Mix(long i, float v);
  float seconds_;
  std::vector<float> data_;
  int rate_;
  bool wrap_;  // a loop: what runs past the end continues at the start
  RandomGenerator rng_;
};

// How one clip is made. Its name, length and loop flag belong to the game's
// table of sounds; `make` mixes the voices into a buffer of that length.
struct SoundRecipe {
  std::string_view name;
  float seconds;
  bool loop;  // made to repeat seamlessly
  void (*make)(SynthBuffer& b);
};

class AudioSynth {
 public:
  explicit AudioSynth(std::uint32_t seed = 1, int sampleRate = 22050);  // 22050 or 44100 Hz

  // Exactly round(seconds x rate) samples, peaking at 0.8 of full scale.
  AudioClipPtr Make(const SoundRecipe& recipe) const;
  // How many samples Make gives for it.
  std::size_t SampleCount(const SoundRecipe& recipe) const;

  std::uint32_t seed() const { return seed_; }
  int sampleRate() const { return sampleRate_; }

 private:
  std::uint32_t seed_;
  int sampleRate_;
};

}  // namespace wb
