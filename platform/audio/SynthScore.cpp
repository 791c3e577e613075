/*
 * Turns phrases of text tokens into notes and drum hits on a SynthBuffer. Play splits each phrase
 * at white space, and Parse separates a token's length and loudness from its text. A pitched token
 * is held, not played at once, because "-" tokens after it may lengthen it; the next other token
 * or the end of the part sounds it. Drum tokens strike immediately. Time is counted in whole steps
 * that run on across phrases.
 */
#include "platform/audio/SynthScore.h"

#include <cctype>
#include <string>

#include "platform/Log.h"

namespace wb {

namespace {

struct Token {
  std::string_view text;  // without length and dynamics
  int steps = 1;
  float dynamic = 1;
};

// Splits off the "*N", "!" and "?" of a token.
Token Parse(std::string_view raw) {
  Token t;
  // Loudness marks come off the end first, so they must follow the length: "C4:m*4!" gives text
  // "C4:m", 4 steps and dynamic 1.35. Marks multiply, so "!!" is about 1.82.
  while (!raw.empty() && (raw.back() == '!' || raw.back() == '?')) {
    t.dynamic *= raw.back() == '!' ? 1.35f : 0.6f;
    raw.remove_suffix(1);
  }
  if (std::size_t star = raw.find('*'); star != std::string_view::npos) {
    int n = 0;
    for (char c : raw.substr(star + 1)) n = std::isdigit(static_cast<unsigned char>(c)) ? n * 10 + (c - '0') : n;
    // A missing or zero count still takes one step.
    t.steps = std::max(1, n);
    raw = raw.substr(0, star);
  }
  t.text = raw;
  return t;
}

template <class F>
void ForEachToken(std::string_view phrase, F&& f) {
  std::size_t i = 0;
  while (i < phrase.size()) {
    while (i < phrase.size() && std::isspace(static_cast<unsigned char>(phrase[i]))) ++i;
    std::size_t j = i;
    while (j < phrase.size() && !std::isspace(static_cast<unsigned char>(phrase[j]))) ++j;
    // A bar line standing alone takes no time; attached to a note it would be part of that token.
    if (j > i && phrase.substr(i, j - i) != "|") f(Parse(phrase.substr(i, j - i)));
    i = j;
  }
}

// MIDI note of "C#4"; -1 when it is not a note. `rest` gets what follows.
int NoteOf(std::string_view s, std::string_view& rest) {
  static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return -1;
  int pc = kPitch[s[0] - 'A'];
  std::size_t i = 1;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) pc += s[i++] == '#' ? 1 : -1;
  if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
  int octave = s[i++] - '0';
  rest = s.substr(i);
  // "Bb3:m7" has pitch class 10, so 12 * 4 + 10 = 58, with ":m7" left in rest. "Cb4" has -1 and
  // lands on 59, the B below.
  return 12 * (octave + 1) + pc;
}

// Semitones above the root of each chord tone; empty for an unknown quality.
std::vector<int> ChordOf(std::string_view q) {
  // A bare note is a chord of one tone, which keeps it apart from the empty result for an unknown
  // quality.
  if (q.empty()) return {0};
  if (q == ":M") return {0, 4, 7};
  if (q == ":m") return {0, 3, 7};
  if (q == ":5") return {0, 7};
  if (q == ":7") return {0, 4, 7, 10};
  if (q == ":m7") return {0, 3, 7, 10};
  if (q == ":M7") return {0, 4, 7, 11};
  if (q == ":sus") return {0, 5, 7};
  if (q == ":o") return {0, 3, 6};
  return {};
}

// Scores are played on worker threads too: one line per part, not a shared set of keys.
void Unknown(std::string_view token, bool& said) {
  if (said) return;
  said = true;
  Log::Warn("music score: unknown token '{}' played as a rest", token);
}

bool StrikeDrums(SynthBuffer& b, std::string_view letters, float t, float amp) {
  // Letters in one token strike together, as in "kh". An unknown letter ends the loop, but those
  // before it have already sounded.
  for (char c : letters) {
    switch (c) {
      case 'k': b.Hit(Drum::Kick, t, amp); break;
      case 's': b.Hit(Drum::Snare, t, amp); break;
      case 'h': b.Hit(Drum::Hat, t, amp); break;
      case 'o': b.Hit(Drum::OpenHat, t, amp); break;
      case 't': b.Hit(Drum::LowTom, t, amp); break;
      case 'T': b.Hit(Drum::HighTom, t, amp); break;
      case 'b': b.Hit(Drum::FrameDrum, t, amp); break;
      case 'j': b.Hit(Drum::Tambourine, t, amp); break;
      case 'c': b.Hit(Drum::Clap, t, amp); break;
      case '.': break;
      default: return false;
    }
  }
  return true;
}

// The note or chord waiting to be sounded; a negative root means there is none.
struct Held {
  int root = -1;
  std::vector<int> chord;
  float start = 0, amp = 0;
  int steps = 0, firstStep = 0;
};

}  // namespace

int SynthScore::Steps(std::string_view phrase) {
  int n = 0;
  // Uses the same token walk as Play, so both agree on length: "C4*2 - | ." is 2 + 1 + 1 = 4
  // steps.
  ForEachToken(phrase, [&](const Token& t) { n += t.steps; });
  return n;
}

std::vector<std::string_view> Repeat(std::string_view phrase, int n) {
  // The copies are views of the same characters, which must outlive the result.
  return std::vector<std::string_view>(static_cast<std::size_t>(std::max(0, n)), phrase);
}

void SynthScore::Play(SynthBuffer& b, const ScorePart& part) const {
  b.SetSend(part.send);
  std::vector<int> arp;
  // Each arpeggio token counts by its first character alone, as a digit naming a chord tone; its
  // length and loudness are ignored.
  ForEachToken(part.arpeggio, [&](const Token& t) { arp.push_back(t.text.empty() ? 0 : t.text[0] - '0'); });

  Held held;
  auto sound = [&] {
    if (held.root < 0) return;
    const float dur = held.steps * step_ * part.gate;
    if (!arp.empty()) {
      const int size = static_cast<int>(held.chord.size());
      for (int s = 0; s < held.steps; ++s) {
        // The pattern is indexed by the part's step, not the chord's, so it runs on unbroken when
        // the chord changes.
        int k = arp[(held.firstStep + s) % arp.size()];
        // Numbers past the chord's size climb by octaves: in a major triad, 4 is tone 1 one octave
        // up, 4 + 12 = 16 semitones above the root.
        int pitch = held.root + held.chord[k % size] + 12 * (k / size);
        b.Play(Note{held.start + s * step_, step_ * part.gate, static_cast<float>(pitch), held.amp, part.inst});
      }
    } else {
      // A plucked chord is strummed; other instruments speak together.
      const float strum = part.inst == Instrument::Pluck ? 0.012f : 0.0f;
      // Each tone of a chord is made softer because they add up: a triad at 0.8 plays its tones at
      // 0.5.
      for (std::size_t i = 0; i < held.chord.size(); ++i)
        b.Play(Note{held.start + i * strum, dur, static_cast<float>(held.root + held.chord[i]),
                    held.amp / (held.chord.size() > 1 ? 1.6f : 1.0f), part.inst});
    }
    // Marks the note as done, so another call before the next note plays nothing.
    held.root = -1;
  };

  int step = 0;
  bool said = false;
  // The held note survives the end of a phrase, so a leading "-" lengthens the last note of the
  // phrase before.
  for (std::string_view phrase : part.phrases) {
    ForEachToken(phrase, [&](const Token& t) {
      // Multiplying a whole step count avoids the drift that adding up fractions would bring.
      const float at = step * step_;
      const float amp = part.amp * t.dynamic;
      if (t.text == "-") {
        // With nothing held, as after a rest or in a drum part, "-" just lets time pass.
        if (held.root >= 0) held.steps += t.steps;
      } else if (t.text == ".") {
        sound();
      } else if (part.drums) {
        sound();
        if (!StrikeDrums(b, t.text, at, amp)) Unknown(t.text, said);
      } else {
        sound();
        std::string_view quality;
        int root = NoteOf(t.text, quality);
        std::vector<int> chord = root >= 0 ? ChordOf(quality) : std::vector<int>{};
        if (chord.empty()) {
          // The earlier note has already been sounded and nothing new is held, so the token's
          // steps pass in silence.
          Unknown(t.text, said);
        } else {
          held = Held{root + part.transpose, std::move(chord), at, amp, t.steps, step};
        }
      }
      step += t.steps;
    });
  }
  // The last note has no token after it to set it off.
  sound();
  // Clears the send so that later notes in this buffer do not inherit the part's.
  b.SetSend(0);
}

}  // namespace wb
