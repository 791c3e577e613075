// The volume steppers of the second settings page, pressed as a player
// presses them, change what the device plays: the menu's music by the music
// volume, an effect by the effects volume, each apart from the other.
#include <gtest/gtest.h>

#include "fx/GameSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

class VolumeMixTest : public MenuTest {
 protected:
  float DeviceGain(const AudioClip* clip) {
    auto& device = dynamic_cast<HeadlessAudioBackend&>(AudioSystem::Get().backend());
    for (int v = 0; v < device.voiceCount(); ++v)
      if (device.IsActive(v) && device.clip(v) == clip) return device.gain(v);
    return -1;
  }
};

TEST_F(VolumeMixTest, TheSteppersSetWhatTheMixerAppliesToMusicAndEffects) {
  OpenMenu();
  AudioSource* music = GameObject::Find("MusicSource")->GetComponent<AudioSource>();
  ASSERT_TRUE(music->isPlaying()) << "the menu theme plays in the menus";
  const float full = DeviceGain(music->clip.get());
  ASSERT_GT(full, 0);
  AudioSource* effect = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  AudioClipPtr coin = GameSounds::Get("coin");
  ASSERT_TRUE(Press("SettingsButton"));
  ASSERT_TRUE(Press("MoreSettingsButton"));
  struct Case {
    const char* button;
    int presses;
    float music, effects;  // shares of full volume after the presses
  } cases[] = {{"MusicVolumeDown", 5, 0.5f, 1.0f}, {"EffectsVolumeDown", 3, 0.5f, 0.7f},
               {"MusicVolumeUp", 2, 0.7f, 0.7f}, {"MusicVolumeDown", 12, 0.0f, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    for (int i = 0; i < c.presses; ++i) ASSERT_TRUE(Press(c.button));
    Step();
    effect->PlayOneShot(coin);
    Step();
    EXPECT_NEAR(DeviceGain(music->clip.get()), full * c.music, 1e-4f);
    EXPECT_NEAR(DeviceGain(coin.get()), c.effects, 1e-4f);
    effect->Stop();
  }
}

}  // namespace
}  // namespace wb::test
