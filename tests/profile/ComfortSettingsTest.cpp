// The comfort settings: stored under plain keys with their defaults on the
// first launch and read back after a restart; the music and effects volumes
// and the silence while the window is in the background.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Checks that the comfort settings pass between the profile, the settings store and the audio
// system. Changes to profile fields are written out by the next frame, and a new profile reads
// them when it is made, so a restart is a second Boot on the same directory. Silence supplies
// clips for the volume test: zeros at 22050 samples a second, so half a second is 11025 samples.
// Gains are computed values, so no audible sound is needed.
AudioClipPtr Silence(float seconds) {
  return AudioClip::FromFloats("clip", 22050, std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.0f));
}

TEST_F(ProfileTest, TheComfortSettingsAreWrittenWithDefaultsAndSurviveARestart) {
  TempDir dir;
  Boot(dir.path());
  MakeProfile();
  Step();
  // The first launch writes every key with its default.
  EXPECT_FLOAT_EQ(store().GetFloat("mouseSensitivity", -1), Game_Manager::kDefaultMouseSensitivity);
  // The -1 is what a missing key would return; it is no setting's default, so a key that was never
  // written fails.
  EXPECT_FLOAT_EQ(store().GetFloat("musicVolume", -1), 1.0f);
  EXPECT_FLOAT_EQ(store().GetFloat("sfxVolume", -1), 1.0f);
  EXPECT_EQ(store().GetInt("invertY", -1), 0);
  EXPECT_EQ(store().GetInt("maxFps", -1), 60);
  EXPECT_EQ(store().GetInt("fullScreen", -1), 0);
  EXPECT_EQ(store().GetInt("vsync", -1), 1);
  EXPECT_EQ(store().GetInt("leftHanded", -1), 0);
  EXPECT_EQ(store().GetInt("uiScale", -1), 100);
  EXPECT_EQ(store().GetInt("safeInset", -1), 0);

  // The player's choices; saving is the frame's own.
  profile->mouseSensitivity = 0.15f;
  // Every value here differs from its default, so a setting that was not saved shows up after the
  // restart.
  profile->musicVolume = 0.25f;
  profile->sfxVolume = 0.5f;
  profile->invertY = true;
  profile->maxFps = 120;
  profile->fullScreen = true;
  profile->vsync = false;
  profile->leftHanded = true;
  profile->uiScale = 135;
  profile->safeInset = 40;
  Step();

  // The same directory stands in for the player's disk: the second profile can know the choices
  // only from what the first one stored.
  Boot(dir.path());
  MakeProfile();
  EXPECT_FLOAT_EQ(profile->mouseSensitivity, 0.15f);
  EXPECT_FLOAT_EQ(profile->musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(profile->sfxVolume, 0.5f);
  EXPECT_TRUE(profile->invertY);
  EXPECT_EQ(profile->maxFps, 120);
  EXPECT_TRUE(profile->fullScreen);
  EXPECT_FALSE(profile->vsync);
  EXPECT_TRUE(profile->leftHanded);
  EXPECT_EQ(profile->uiScale, 135);
  EXPECT_EQ(profile->safeInset, 40);
}

TEST_F(ProfileTest, DamagedComfortValuesReadAsTheNearestEndOrTheDefault) {
  store().SetFloat("mouseSensitivity", 40);
  store().SetFloat("musicVolume", -3);
  // 75 lies between 60 and 120, which are both accepted, so clamping to a range would have kept
  // it; a frame rate not on offer falls back to the default instead.
  store().SetInt("maxFps", 75);
  MakeProfile();
  EXPECT_FLOAT_EQ(profile->mouseSensitivity, Game_Manager::kMaxMouseSensitivity);
  EXPECT_FLOAT_EQ(profile->musicVolume, 0.0f);
  EXPECT_EQ(profile->maxFps, Game_Manager::kDefaultMaxFps);
}

TEST_F(ProfileTest, MusicAndEffectsFollowTheirOwnVolumesAndLosingFocusSilencesBoth) {
  MakeProfile();
  engine->BeginBuild();
  auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
  music->clip = Silence(8);
  auto* effect = GameObject::Create("Effect")->AddComponent<AudioSource>();
  // Apart from its name, this source differs from the music only in clip length, 0.5 s against 8.
  effect->clip = Silence(0.5f);
  engine->EndBuild();
  profile->musicVolume = 0.25f;
  profile->sfxVolume = 0.5f;
  Step();
  AudioSystem& audio = AudioSystem::Get();
  EXPECT_FLOAT_EQ(audio.SourceGain(*music, nullptr), 0.25f);
  EXPECT_FLOAT_EQ(audio.SourceGain(*effect, nullptr), 0.5f);

  engine->NotifyFocus(false);
  Step();
  EXPECT_FLOAT_EQ(audio.SourceGain(*music, nullptr), 0.0f);
  EXPECT_FLOAT_EQ(audio.SourceGain(*effect, nullptr), 0.0f);
  // The old gains return without the volumes being set again, so silencing must leave the
  // profile's own values alone.
  engine->NotifyFocus(true);
  Step();
  EXPECT_FLOAT_EQ(audio.SourceGain(*music, nullptr), 0.25f);
  EXPECT_FLOAT_EQ(audio.SourceGain(*effect, nullptr), 0.5f);
}

}  // namespace
}  // namespace wb::test
