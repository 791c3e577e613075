// The synthesiser: a recipe's clip has exactly its length, the same seed gives
// the same samples, and a clip never depends on which were made before it.
#include <gtest/gtest.h>

#include "platform/audio/AudioSynth.h"

namespace wb::test {
namespace {

constexpr SoundRecipe kRecipes[] = {
    {"hiss", 0.3f, false, [](SynthBuffer& b) { b.Add(Noise{0, b.seconds(), 0.5f, 0.01f, 0.05f, 0, 3000, 800}); }},
    {"pluck", 0.25f, false, [](SynthBuffer& b) { b.Pluck(0, b.seconds(), 220, 0.8f, 0.995f); }},
    {"chime", 0.5f, false, [](SynthBuffer& b) {
       b.Jingle({72, 76, 79}, 0.1f, 0.3f, Wave::Square);
       b.Add(Noise{0, b.seconds(), 0.05f, 0.1f, 0.1f, 0, 6000, 6000, true});
     }},
    {"loop", 2.0f, true, [](SynthBuffer& b) { b.Music({120, 57, {0, 5, 3, 4}, true, 0.6f, 1.0f, Wave::Saw}); }},
};

TEST(AudioSynthTest, ClipsHaveTheirRecipesLengthAtEitherRate) {
  for (int rate : {22050, 44100}) {
    AudioSynth synth(1, rate);
    for (const SoundRecipe& r : kRecipes) {
      SCOPED_TRACE(std::string(r.name) + " at " + std::to_string(rate));
      AudioClipPtr c = synth.Make(r);
      EXPECT_EQ(c->sampleRate, rate);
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
  other.Make(kRecipes[1]);
  other.Make(kRecipes[3]);
  EXPECT_EQ(one.Make(kRecipes[0])->samples, other.Make(kRecipes[0])->samples);
}

}  // namespace
}  // namespace wb::test
