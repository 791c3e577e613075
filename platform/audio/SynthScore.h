#pragma once
// A piece of music written as text, one line per part, played into a
// SynthBuffer on a grid of steps (an eighth note, say).
//
// Tokens are separated by spaces; '|' marks a bar and is skipped.
//   .        rest for one step              -      hold the last note one step more
//   A4 C#5   a note (letter, # or b, octave; C4 is MIDI 60)
//   D3:m     a chord on that root: M m 5 7 m7 M7 sus o
//   X*3      any token lasting three steps  X! / X?  louder / softer
// Drum parts use one token per step made of letters, all struck together:
//   k kick  s snare  h hat  o open hat  t low tom  T high tom  b frame drum
//   j tambourine  c clap  (. nothing; ! louder, ? softer)
// An arpeggio ("0 1 2 1", chord tones counted from the root, 3 being the
// root an octave up for a triad) plays a held chord one tone per step.
// Phrases play one after another; a part runs out where its phrases end. An
// unknown token is a rest, logged once.
#include <string_view>
#include <vector>

#include "platform/audio/AudioSynth.h"

namespace wb {

struct ScorePart {
  Instrument inst = Instrument::Pluck;
  bool drums = false;
  float amp = 0.3f;
  float send = 0;    // share into the reverb
  float gate = 0.9f; // share of its steps a note is held
  std::vector<std::string_view> phrases{};
  std::string_view arpeggio{};  // empty: a chord's tones sound together
  int transpose = 0;          // semitones
};

class SynthScore {
 public:
  explicit SynthScore(float stepSeconds) : step_(stepSeconds) {}

  float step() const { return step_; }
  void Play(SynthBuffer& b, const ScorePart& part) const;
  // Steps a phrase lasts.
  static int Steps(std::string_view phrase);

 private:
  float step_;
};

// `phrase` n times, for ScorePart::phrases.
std::vector<std::string_view> Repeat(std::string_view phrase, int n);

}  // namespace wb
