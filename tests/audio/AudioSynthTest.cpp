// The synthesised sounds: the same seed gives the same samples, every clip
// has the length its table gives, and none is silent or clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSynth.h"
#include "tests/audio/AudioTestWorld.h"

namespace wb::test {
namespace {

TEST(AudioSynthTest, EveryClipHasItsTableLengthAndSound) {
  AudioSynth synth(1);
  for (const SoundEntry& e : kSoundTable) {
    SCOPED_TRACE(std::string(e.name));
    AudioClipPtr c = synth.Make(e.name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, e.name);
    EXPECT_EQ(c->sampleRate, 22050);
    EXPECT_NEAR(c->length(), e.seconds, 1.0f / 22050);
    int peak = 0;
    for (std::int16_t v : c->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 8000);   // audible
    EXPECT_LT(peak, 32767);  // not clipped
  }
}

TEST(AudioSynthTest, SameSeedSameSamplesOtherSeedOtherSamples) {
  for (const char* name : {"explosion", "music_gravity", "zombie_groan_2", "bow_release"}) {
    SCOPED_TRACE(name);
    AudioClipPtr a = AudioSynth(7).Make(name);
    AudioClipPtr b = AudioSynth(7).Make(name);
    AudioClipPtr c = AudioSynth(8).Make(name);
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, c->samples);
  }
  // A clip does not depend on which clips were made before it.
  AudioSynth one(3), other(3);
  other.Make("coin");
  other.Make("music_menu");
  EXPECT_EQ(one.Make("typing")->samples, other.Make("typing")->samples);
}

TEST(AudioSynthTest, PowerUpMusicLengthsAreTheirDurations) {
  EXPECT_FLOAT_EQ(kSoundTable[AudioSynth::Find("music_gravity")].seconds, 10.0f);
  EXPECT_FLOAT_EQ(kSoundTable[AudioSynth::Find("music_dancer")].seconds, 12.0f);
  EXPECT_EQ(AudioSynth::Find("no_such_sound"), -1);
  EXPECT_EQ(AudioSynth(1, 44100).Make("music_gravity")->sampleCount(), 441000u);
}

TEST_F(AudioTest, LibraryMakesEachClipOnceAndSharesIt) {
  AudioClipPtr a = AudioLibrary::Get("bow_draw");
  ASSERT_TRUE(a);
  EXPECT_EQ(AudioLibrary::Get("bow_draw"), a);
  EXPECT_EQ(AudioLibrary::Get("bow_drow"), nullptr);
}

}  // namespace
}  // namespace wb::test
