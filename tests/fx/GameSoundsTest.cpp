// The game's sounds: every clip has the length its table gives and is neither
// silent nor clipped; the engine's library makes each one once and shares it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "fx/GameSounds.h"
#include "platform/audio/AudioSystem.h"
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
