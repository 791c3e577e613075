#pragma once
// The synthesiser: makes clips from a seed at start-up, with no sample files.
// A recipe mixes voices (tones, filtered noise, instruments, drums, sung
// vowels, jingles, applause) into a buffer of the recipe's exact length, with
// an optional reverb; the clip is then peak-normalised. Scores for whole
// pieces are in SynthScore.h. The same seed, sample rate and recipe give
// the same samples on every run, and each clip draws from its own generator
// (seed and name), so one clip never depends on which others were made first.
// Which sounds a game has is the game's business (its own recipe table).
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

// Instruments of the band. Pluck: a lute string (Karplus-Strong); Flute: a
// breathy pipe with a late vibrato; Strings: a bowed section, slow to speak;
// Bass: a round plucked bass; Bell: a glockenspiel bar; Horn: a brass note
// whose tone opens as it sounds.
enum class Instrument { Pluck, Flute, Strings, Bass, Bell, Horn };

struct Note {
  float start = 0, dur = 0.5f;  // seconds; dur is how long the note is held
  float pitch = 69;             // MIDI note (fractions are cents)
  float amp = 0.3f;
  Instrument inst = Instrument::Pluck;
};

enum class Drum { Kick, Snare, Hat, OpenHat, LowTom, HighTom, FrameDrum, Tambourine, Clap };

enum class Vowel { A, E, I, O, U };

// A voice: a buzzing throat shaped by the formants of a vowel that glides to
// another (cries, groans, calls, a booing crowd).
struct Vocal {
  float start = 0, dur = 1;
  float f0 = 200, f1 = 200;           // pitch glide (Hz)
  Vowel v0 = Vowel::A, v1 = Vowel::A;
  float amp = 0.5f;
  float attack = 0.03f, release = 0.2f;
  float vibHz = 5, vibDepth = 0.02f;  // depth: fraction of the pitch
  float rough = 0;                    // 0..1: jitter and breath, a growl at 1
  float throat = 1;                   // formants scaled: > 1 a smaller throat, < 1 a bigger one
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

  void Play(const Note& n);
  void Hit(Drum d, float start, float amp);
  void Add(const Vocal& v);

  // Share (0..1) of what is mixed from now on that also goes to the reverb.
  void SetSend(float share) { send_ = share; }
  // Runs what was sent through a room of `decay` seconds (to -60 dB) and mixes
  // it in at `wet`; a loop's reverb tail wraps into its start, so the seam
  // is as smooth as any other moment. `damping` 0..1 darkens the tail.
  void Reverb(float decay, float wet, float damping = 0.4f);
  // Soft-limits the mix (drive > 0; 1 is gentle): loud peaks are rounded off
  // so the peak normalisation does not leave the rest of a piece quiet.
  void Limit(float drive);

 private:
  void Mix(long i, float v);
  void Sine(double& phase, double freq, float& out);  // table sine, advances phase
  void PluckNote(const Note& n);
  void FluteNote(const Note& n);
  void StringsNote(const Note& n);
  void BassNote(const Note& n);
  void BellNote(const Note& n);
  void HornNote(const Note& n);
  float seconds_;
  std::vector<float> data_;
  std::vector<float> wet_;  // the reverb's send, made on first use
  std::vector<float> sine_;  // one period of a sine, for the instruments
  float send_ = 0;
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
  int voices = 0;   // at most this many playing at once (0: no limit of its own)
  float duck = 0;   // the music dips by this share while it plays (a blast, a break)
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
