// The game's sounds: every clip has the length its table gives, is neither
// silent nor clipped, starts and ends without a click (a loop runs into its
// start as smoothly as anywhere else); the voices keep their registers; the
// engine's library makes each one once and shares it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fx/GameSounds.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipAnalysis.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

TEST(GameSoundsTest, EveryClipHasItsTableLengthAndSound) {
  AudioSynth synth(1);
  ASSERT_EQ(GameSounds::Table().size(), 59u);
  for (const SoundRecipe& r : GameSounds::Table()) {
    SCOPED_TRACE(std::string(r.name));
    AudioClipPtr c = synth.Make(r);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, r.name);
    EXPECT_EQ(c->sampleRate, 22050);
    EXPECT_NEAR(c->length(), r.seconds, 1.0f / 22050);
    int peak = 0;
    for (std::int16_t v : c->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 8000);   // audible
    EXPECT_LT(peak, 32767);  // not clipped
    const ClipStats st = ClipAnalysis::Measure(*c);
    EXPECT_LT(std::fabs(st.dc), 0.02f) << "no offset that thumps when it starts";
    EXPECT_GT(st.rms, 0.02f);
    if (r.loop) {
      EXPECT_LE(st.seam, 1.0f) << "the loop's seam is rougher than the sound itself";
    } else {
      EXPECT_LT(st.edgeStart, 0.01f);
      EXPECT_LT(st.edgeEnd, 0.01f);
    }
  }
}

// Pitch a quarter second into each call: a zombie under a villager, a king under a princess.
TEST(GameSoundsTest, VoicesKeepTheirRegisters) {
  const AudioSynth synth(1);
  struct Pair {
    const char* lower;
    const char* higher;
  } pairs[] = {{"zombie_groan_1", "peasant_cry"}, {"zombie_cry_1", "peasant_cry"}, {"king_cry", "princess_cry"},
               {"king_help", "princess_help"}};
  auto pitch = [&](const char* name) {
    AudioClipPtr c = synth.Make(*GameSounds::Find(name));
    return ClipAnalysis::Pitch(*c, 0.25f);
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(std::string(p.lower) + " under " + p.higher);
    const float low = pitch(p.lower), high = pitch(p.higher);
    EXPECT_GT(low, 0);
    EXPECT_GT(high, low * 1.5f);
  }
}

TEST(GameSoundsTest, PowerUpMusicLengthsAreTheirDurations) {
  ASSERT_TRUE(GameSounds::Find("music_gravity"));
  EXPECT_FLOAT_EQ(GameSounds::Find("music_gravity")->seconds, 10.0f);
  EXPECT_FLOAT_EQ(GameSounds::Find("music_dancer")->seconds, 12.0f);
  EXPECT_EQ(GameSounds::Find("no_such_sound"), nullptr);
  EXPECT_EQ(AudioSynth(1, 44100).Make(*GameSounds::Find("music_gravity"))->sampleCount(), 441000u);
}

class GameSoundsInEngine : public EngineTest {
 protected:
  ~GameSoundsInEngine() override { engine.Shutdown(); }
};

TEST_F(GameSoundsInEngine, LibraryMakesEachClipOnceAndSharesIt) {
  AudioClipPtr a = GameSounds::Get("bow_draw");
  ASSERT_TRUE(a);
  EXPECT_EQ(GameSounds::Get("bow_draw"), a);
  EXPECT_EQ(AudioSystem::Get().library().Find(*GameSounds::Find("bow_draw")), a);
  EXPECT_EQ(GameSounds::Get("bow_drow"), nullptr);
}

}  // namespace
}  // namespace wb::test
