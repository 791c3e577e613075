/*
 * Renders each piece of music straight into the caller's buffer as a stack of parts that share one
 * step length. A piece builds a SynthScore, lays its parts over one another with a Play call each,
 * and then hands the buffer to Mixdown, which has to come last. Within a part the phrases follow
 * one another in time, so a rest such as .*32 holds the place of a part that enters four bars
 * later. The parts line up only because their step counts agree, and nothing is kept between
 * calls.
 */
#include "fx/GameThemes.h"

#include "platform/audio/SynthScore.h"

namespace wb {

namespace {

// Eighth notes at `bpm`.
SynthScore Eighths(float bpm) { return SynthScore(30.0f / bpm); }

// Works on the buffer as it stands, so a part played after this call would get neither the reverb
// nor the limiting. The limiter follows the reverb because the added echoes can raise the peaks
// again.
void Mixdown(SynthBuffer& b, float room, float wet) {
  b.Reverb(room, wet);
  b.Limit(1.3f);
}

}  // namespace

// D major, a lute's arpeggios under a flute; three sections, A B A'.
void GameThemes::Menu(SynthBuffer& b) {
  // An eighth lasts 30 / 90 = 1/3 s; three phrases of four bars are 96 eighths, which gives the 32
  // s of the clip. A change of tempo or bar count needs a matching change of the clip's length.
  const SynthScore s = Eighths(90);
  const std::vector<std::string_view> chords = {
      "D3:M*8 | B2:m*8 | G2:M*8 | A2:M*8", "G2:M*8 | D3:M*8 | E3:m*8 | A2:M*8",
      "D3:M*8 | B2:m*8 | G2:M*4 A2:M*4 | D3:M*8"};
  s.Play(b, {.inst = Instrument::Pluck, .amp = 0.26f, .send = 0.3f, .phrases = chords,
             .arpeggio = "0 1 2 3 4 3 2 1"});
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.11f, .send = 0.4f, .gate = 1.0f, .phrases = chords});
  // Written out by hand instead of taken from the chord table, so a chord change has to be made
  // here too. In the third phrase G1*4 A1*4 follows the bar that the table splits between G and A.
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.3f, .gate = 0.8f,
             .phrases = {"D2*4 A1*4 | B1*4 F#2*4 | G1*4 D2*4 | A1*4 E2*4",
                         "G1*4 D2*4 | D2*4 A1*4 | E2*4 B1*4 | A1*4 C#2*4",
                         "D2*4 A1*4 | B1*4 F#2*4 | G1*4 A1*4 | D2*8"}});
  s.Play(b, {.inst = Instrument::Flute, .amp = 0.2f, .send = 0.4f,
             .phrases = {"A4*3 F#4 A4*2 D5*2 | B4*2 A4 F#4 D4*4 | G4*2 B4*2 D5*3 B4 | C#5*2 B4 A4 E4*4",
                         "D5*3 E5 D5*2 B4*2 | A4*4 F#4*2 A4*2 | G4*2 F#4 E4 B4*4 | A4*2 B4 C#5 E5*4",
                         "F#5*3 E5 D5*2 A4*2 | B4*2 D5 C#5 B4*4 | B4*2 A4*2 G4 A4 C#5*2 | D5*6 .*2"}});
  // The 64 rests are the first two sections of 32 eighths, so the bells join only for the last
  // one.
  s.Play(b, {.inst = Instrument::Bell, .amp = 0.07f, .send = 0.5f,
             .phrases = {".*64", "F#5*8 | D5*8 | B4*4 C#5*4 | D5*8"}});
  s.Play(b, {.drums = true, .amp = 0.3f, .send = 0.15f,
             .phrases = {"b . . . . . j? . | b . . . . . j? . | b . . . . . j? . | b . . . b . j .",
                         "b . . j? b . j . | b . . j? b . j . | b . . j? b . j . | b . . j? b . j .",
                         "b . . j? b . j . | b . . j? b . j . | b . . j? b . j . | b . . j b . bj j"}});
  Mixdown(b, 2.0f, 0.45f);
}

// A minor: a running lute and bass, the flute's tune, the horn's bridge.
void GameThemes::Level(SynthBuffer& b) {
  // An eighth is 0.25 s here, and four phrases of 32 eighths make 128, or 32 s.
  const SynthScore s = Eighths(120);
  const std::vector<std::string_view> chords = {
      "A2:m*8 | G2:M*8 | F2:M*8 | E2:M*8", "A2:m*8 | F2:M*8 | C3:M*8 | G2:M*8",
      "A2:m*8 | G2:M*8 | F2:M*8 | E2:M*8", "C3:M*8 | G2:M*8 | D3:m*8 | E2:M*8"};
  // Lute and bass read the same chord table, shifted by 12 semitones up and down, so A2 becomes A3
  // for one and A1 for the other. An edit to the table moves both together.
  s.Play(b, {.inst = Instrument::Pluck, .amp = 0.22f, .send = 0.2f, .phrases = chords,
             .arpeggio = "0 2 1 2 3 2 1 2", .transpose = 12});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.32f, .gate = 0.7f, .phrases = chords,
             .arpeggio = "0 0 3 0 0 3 0 3", .transpose = -12});
  // Silent for the first four bars, then on the same chords as the rest; the indices must follow
  // the order of the table's phrases.
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.09f, .send = 0.35f, .gate = 1.0f,
             .phrases = {".*32", chords[1], chords[2], chords[3]}, .transpose = 12});
  s.Play(b, {.inst = Instrument::Flute, .amp = 0.2f, .send = 0.3f,
             .phrases = {".*32", "E5*2 A5*2 G5 E5 D5 E5 | C5*3 D5 E5*2 F5 E5 | G5*2 E5 C5 D5 E5 G5 E5 | D5*4 B4*2 D5*2",
                         "A4 C5 E5 A5*3 G5 E5 | G5*2 D5 B4 G4*2 B4 D5 | C5*2 A4 C5 F5*2 E5 D5 | E5*3 D5 B4*2 G#4*2"}});
  // Enters after 96 eighths, exactly where the flute's three phrases end, so the two tunes never
  // overlap.
  s.Play(b, {.inst = Instrument::Horn, .amp = 0.22f, .send = 0.3f,
             .phrases = {".*96", "C4*2 E4*2 G4*3 E4 | D4*2 G4*2 B4*3 G4 | F4*2 A4*2 D5*3 C5 | B4*4 G#4*2 E4*2"}});
  const std::string_view beat = "kh h sh h kh kh sh h";
  // One entry is one bar of eight steps, and letters written together share a step. Three groups
  // of three beats and a fill give 12 bars; the three bars and the closing fill below bring it to
  // the 16 of the chords.
  std::vector<std::string_view> drums;
  for (std::string_view fill : {"kh h sh h s s sT T", "kh h sh h kh kh sho h", "kh h sh h s T t t"})
    for (std::string_view bar : {beat, beat, beat, fill}) drums.push_back(bar);
  for (int i = 0; i < 3; ++i) drums.push_back("kt h sT h kt kt sT h");
  drums.push_back("s s s s! sT sT t! c!");
  s.Play(b, {.drums = true, .amp = 0.42f, .send = 0.1f, .phrases = drums});
  Mixdown(b, 1.4f, 0.35f);
}

// D minor, faster: low strings sawing, toms, the horn's alarm.
void GameThemes::Tension(SynthBuffer& b) {
  // An eighth is 0.2 s, so 16 bars of eight come to 25.6 s.
  const SynthScore s = Eighths(150);
  const std::vector<std::string_view> chords = {
      "D3:m*8 | Bb2:M*8 | G2:m*8 | A2:M*8", "D3:m*8 | Eb3:M*8 | C3:M*8 | A2:M*8",
      "G2:m*8 | D3:m*8 | Bb2:M*8 | A2:M*8", "Eb3:M*8 | Bb2:M*8 | G2:m*8 | A2:M*8"};
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.3f, .send = 0.15f, .gate = 0.7f, .phrases = chords,
             .arpeggio = "0 0 1 0 2 0 1 0"});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.3f, .gate = 0.5f, .phrases = chords,
             .arpeggio = "0 0 0 0 0 0 3 0", .transpose = -12});
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.07f, .send = 0.4f, .gate = 1.0f, .phrases = chords,
             .transpose = 12});
  // The horn has the tune in the second and fourth sections and rests 32 eighths before each; the
  // flute below waits 64 and fills the third. Lengthening one phrase would push the later entries
  // off their chords.
  s.Play(b, {.inst = Instrument::Horn, .amp = 0.24f, .send = 0.3f,
             .phrases = {".*32", "D4*3 F4 A4*2 D5*2 | Eb5*3 D5 Bb4*2 G4*2 | C5*3 Bb4 A4*2 G4*2 | A4*4 C#5*2 E5*2",
                         ".*32", "G5*3 F5 Eb5*2 Bb4*2 | D5*3 C5 Bb4*2 F4*2 | G4*2 Bb4*2 D5*2 G5*2 | A5*4 E5*2 C#5*2"}});
  s.Play(b, {.inst = Instrument::Flute, .amp = 0.16f, .send = 0.35f,
             .phrases = {".*64", "D6*2 C6 Bb5 A5*2 G5*2 | F5*2 E5 F5 A5*4 | Bb5*2 A5 G5 F5*2 D5*2 | E5*2 C#5*2 E5*2 A5*2"}});
  const std::string_view beat = "kt h T sh kt kt sT h", open = "kt h T sh kt kt sT o";
  // Eight bars stand here, and the loops and fills below add four and four more to reach 16. The
  // order matters, since the bars play in the order they are pushed.
  std::vector<std::string_view> drums = {beat, beat, beat, "sT sT st st sT s! T! t!", open, open, open, "kt h sT h kt kt sT o"};
  for (int i = 0; i < 3; ++i) drums.push_back("kh h kh sh kh h sh h");
  drums.push_back("s s s s sT sT tT tT");
  for (int i = 0; i < 3; ++i) drums.push_back(beat);
  drums.push_back("kt T kt T s! s! s! c!");
  s.Play(b, {.drums = true, .amp = 0.45f, .send = 0.1f, .phrases = drums});
  Mixdown(b, 1.2f, 0.3f);
}

// C lydian, no drums: bells and strings that hang in the air.
void GameThemes::Gravity(SynthBuffer& b) {
  // An eighth is 0.3125 s and the four bars hold 32 of them, which is 10 s. The power-up lasts as
  // long as this music, so a new tempo or bar count would touch play as well.
  const SynthScore s = Eighths(96);
  const std::vector<std::string_view> chords = {"C3:M*8 | D3:M*8 | E3:m*8 | D3:M*8"};
  s.Play(b, {.inst = Instrument::Bell, .amp = 0.12f, .send = 0.5f, .phrases = chords,
             .arpeggio = "0 1 2 3 4 3 2 1", .transpose = 24});
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.12f, .send = 0.5f, .gate = 1.0f, .phrases = chords, .transpose = 12});
  s.Play(b, {.inst = Instrument::Flute, .amp = 0.18f, .send = 0.5f,
             .phrases = {"E5*6 F#5 G5 | A5*6 F#5 D5 | E5*4 G5*2 B5*2 | A5*6 F#5*2"}});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.25f, .phrases = {"C2*8 | D2*8 | E2*8 | D2*8"}});
  // The largest room and wet values of all the pieces, which gives this one the longest, most
  // blurred echo.
  Mixdown(b, 2.8f, 0.55f);
}

// G major reel: the flute runs, the tambourine shakes.
void GameThemes::Dancer(SynthBuffer& b) {
  // An eighth is 0.1875 s; eight bars are 64 eighths, or 12 s, the time the dancer dances.
  const SynthScore s = Eighths(160);
  const std::vector<std::string_view> chords = {
      "G2:M*8 | C3:M*8 | G2:M*8 | D3:M*8 | G2:M*8 | C3:M*8 | D3:M*8 | G2:M*8"};
  // The three literals have no commas between them, so they join into a single phrase of eight
  // bars. The bar sign and space at the end of the first two keep the notes apart at the joins.
  s.Play(b, {.inst = Instrument::Flute, .amp = 0.2f, .send = 0.25f, .gate = 0.8f,
             .phrases = {"G4 B4 D5 B4 G4 B4 D5 G5 | E5 C5 G4 C5 E5 G5 E5 C5 | D5 B4 G4 B4 D5 G5 B5 G5 | "
                         "F#5 A5 F#5 D5 A4 D5 F#5 A5 | G5 F#5 G5 D5 B4 D5 G5 B5 | C6 B5 A5 G5 E5 G5 C6 G5 | "
                         "F#5 E5 D5 E5 F#5 A5 F#5 D5 | G5*2 D5 B4 G4*2 .*2"}});
  s.Play(b, {.inst = Instrument::Pluck, .amp = 0.16f, .send = 0.2f, .phrases = chords, .arpeggio = "0 2 1 2",
             .transpose = 12});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.3f, .gate = 0.5f, .phrases = chords, .arpeggio = "0 0 3 0",
             .transpose = -12});
  // Seven equal bars and the different last one below match the eight bars of the flute.
  std::vector<std::string_view> drums = Repeat("b j . j b j . j", 7);
  drums.push_back("b j b j bj . bj .");
  s.Play(b, {.drums = true, .amp = 0.4f, .send = 0.1f, .phrases = drums});
  Mixdown(b, 1.2f, 0.3f);
}

// C major parade: horns over a marching snare.
void GameThemes::Win(SynthBuffer& b) {
  // Four bars of eight eighths at 0.25 s each make 8 s.
  const SynthScore s = Eighths(120);
  const std::vector<std::string_view> chords = {"C3:M*8 | F3:M*8 | G3:M*8 | C3:M*8"};
  s.Play(b, {.inst = Instrument::Horn, .amp = 0.26f, .send = 0.3f,
             .phrases = {"C4*2 E4 G4 C5*3 G4 | A4*2 C5 A4 F4*4 | G4*2 B4 D5 G5*2 F5 D5 | E5*2 C5*2 G4*2 C5*2"}});
  s.Play(b, {.inst = Instrument::Strings, .amp = 0.1f, .send = 0.4f, .gate = 1.0f, .phrases = chords});
  s.Play(b, {.inst = Instrument::Bell, .amp = 0.07f, .send = 0.4f, .phrases = chords, .arpeggio = "0 1 2 3",
             .transpose = 24});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.3f, .gate = 0.6f, .phrases = chords, .arpeggio = "0 3 0 3",
             .transpose = -12});
  s.Play(b, {.drums = true, .amp = 0.4f, .send = 0.15f,
             .phrases = {"ks . s s ks . s s | ks . s s ks . s s | ks . s s ks . s s | ks s s s ks s ks c"}});
  Mixdown(b, 1.6f, 0.35f);
}

// A rising horn call and a ringing chord.
void GameThemes::Victory(SynthBuffer& b) {
  // The step is given in seconds, not as a tempo. Horn, bell and bass each count 24 steps, or 3.6
  // s, which leaves 0.4 s of the 4 s clip for the sound to die away.
  const SynthScore s(0.15f);
  s.Play(b, {.inst = Instrument::Horn, .amp = 0.3f, .send = 0.3f, .phrases = {"C4 E4 G4 C5*2 G4 C5:M*18"}});
  // Six rests match the horn's 1+1+1+2+1 steps, so the bell strikes with the long chord at 0.9 s.
  // The bass reaches its long note and the drums their last stroke on that same step.
  s.Play(b, {.inst = Instrument::Bell, .amp = 0.12f, .send = 0.4f, .phrases = {".*6 C6:M*18"}});
  s.Play(b, {.inst = Instrument::Bass, .amp = 0.3f, .phrases = {"C2*3 G2*3 C2*18"}});
  s.Play(b, {.drums = true, .amp = 0.45f, .phrases = {"k . . k s s ko"}});
  Mixdown(b, 1.6f, 0.35f);
}

}  // namespace wb
