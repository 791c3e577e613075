// The synthesiser: a recipe's clip has exactly its length, the same seed gives
// the same samples, and a clip never depends on which were made before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSynth.h"
#include "platform/audio/ClipAnalysis.h"
#include "platform/audio/SynthScore.h"

namespace wb::test {
namespace {

// Renders small recipes into clips and checks their length, repeatability, pitch and timing. The
// first two tests share this table, while the other two build recipes of their own. The checks
// work on finished clips or step counts, so none needs a sound device. Each entry has to depend on
// the seed in some way, or the comparison of two seeds fails on it.
constexpr SoundRecipe kRecipes[] = {
    {"hiss", 0.3f, false, [](SynthBuffer& b) { b.Add(Noise{0, b.seconds(), 0.5f, 0.01f, 0.05f, 0, 3000, 800}); }},
    {"pluck", 0.25f, false, [](SynthBuffer& b) { b.Pluck(0, b.seconds(), 220, 0.8f, 0.995f); }},
    {"chime", 0.5f, false, [](SynthBuffer& b) {
       b.Jingle({72, 76, 79}, 0.1f, 0.3f, Wave::Square);
       b.Add(Noise{0, b.seconds(), 0.05f, 0.1f, 0.1f, 0, 6000, 6000, true});
     }},
    {"loop", 2.0f, true, [](SynthBuffer& b) {
       // Both scores fill the loop exactly: two chords of *4, or eight drum tokens, make 8 steps
       // of 0.25 s, the recipe's 2.0 s.
       SynthScore(0.25f).Play(b, {.inst = Instrument::Pluck, .phrases = {"A3:m*4 C4:M*4"}, .arpeggio = "0 1 2 1"});
       SynthScore(0.25f).Play(b, {.drums = true, .phrases = {"k h s h k h s h"}});
       b.Reverb(1, 0.3f);
     }},
};

TEST(AudioSynthTest, ClipsHaveTheirRecipesLengthAtEitherRate) {
  for (int rate : {22050, 44100}) {
    AudioSynth synth(1, rate);
    for (const SoundRecipe& r : kRecipes) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(rate));
      AudioClipPtr c = synth.Make(r);
      EXPECT_EQ(c->sampleRate, rate);
      // Rounding matters for the pluck: 0.25 s at 22050 Hz is 5512.5 samples, which lround makes
      // 5513.
      EXPECT_EQ(c->sampleCount(), static_cast<std::size_t>(std::lround(r.seconds * rate)));
    }
  }
}

TEST(AudioSynthTest, SameSeedSameSamplesOtherSeedOtherSamples) {
  for (const SoundRecipe& r : kRecipes) {
    SCOPED_TRACE(std::string(r.name));
    AudioClipPtr a = AudioSynth(7).Make(r);
    AudioClipPtr b = AudioSynth(7).Make(r);
    AudioClipPtr c = AudioSynth(8).Make(r);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);
  }
  // A clip does not depend on which clips were made before it.
  AudioSynth one(3), other(3);
  // These clips are thrown away; making them would shift random state if it carried over to the
  // next clip.
  other.Make(kRecipes[1]);
  other.Make(kRecipes[3]);
  EXPECT_EQ(one.Make(kRecipes[0])->samples, other.Make(kRecipes[0])->samples);
}

TEST(AudioSynthTest, InstrumentsPlayInTune) {
  struct Case {
    Instrument inst;
    float note;
  } cases[] = {{Instrument::Pluck, 84}, {Instrument::Pluck, 45}, {Instrument::Pluck, 69},  {Instrument::Flute, 69},
               {Instrument::Strings, 57}, {Instrument::Bass, 33}, {Instrument::Horn, 57}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "instrument " << static_cast<int>(c.inst) << ", note " << c.note);
    // The recipe's lambda captures nothing, so it reaches the case through this static, which must
    // be set before Make runs.
    static Case current;
    current = c;
    const SoundRecipe r{"note", 1.0f, false, [](SynthBuffer& b) { b.Play(Note{0, 0.8f, current.note, 0.5f, current.inst}); }};
    AudioClipPtr clip = AudioSynth(1, 44100).Make(r);
    // A tenth of a semitone is a ratio of 2^(1/120), about 1.0058.
    EXPECT_NEAR(ClipAnalysis::Pitch(*clip, 0.2f) / Midi(c.note), 1.0f, 0.006f) << "within a tenth of a semitone";
  }
}

TEST(AudioSynthTest, ScoresKeepTime) {
  // The steps add up as 3 + 1 + 1 + 2 + 1: the bar line takes none and kh counts once.
  EXPECT_EQ(SynthScore::Steps("A4*3 - . | C5:M*2 kh"), 8);
  EXPECT_EQ(SynthScore::Steps("  |  "), 0);
  // Kicks on steps 0 and 3 of four quarter seconds; an unknown token is a rest.
  const SoundRecipe r{"beat", 1.0f, false, [](SynthBuffer& b) {
                        SynthScore(0.25f).Play(b, {.drums = true, .phrases = {"k . x! k"}});
                      }};
  AudioClipPtr clip = AudioSynth(1).Make(r);
  auto energy = [&](float from, float to) {
    double e = 0;
    // The indexes assume 22050 Hz, and the window must end within the clip's one second.
    for (int i = static_cast<int>(from * 22050); i < static_cast<int>(to * 22050); ++i)
      e += static_cast<double>(clip->samples[i]) * clip->samples[i];
    return e;
  };
  // Step 3 starts at 3 * 0.25 = 0.75 s, so the windows are the 50 ms on either side of it.
  EXPECT_GT(energy(0.75f, 0.8f), 100 * energy(0.7f, 0.75f)) << "the second kick lands on its step";
  EXPECT_GT(energy(0.0f, 0.05f), 100 * energy(0.45f, 0.5f)) << "nothing struck on the rests";
}

}  // namespace
}  // namespace wb::test
