#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "scenes/GameScenes.h"
#include "tests/support/Ear.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// The settings the player turned off in an earlier run, read back from the
// store by the profile; the level then starts as a player enters it.
TEST(LevelSoundTest, AStoredSoundOrMusicOffIsSilentFromTheLevelsFirstFrame) {
  struct Case {
    bool sound, music;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
    Engine engine(HeadlessConfig());
    auto device = std::make_unique<Ear>(64, [&engine] { return double(engine.unscaledTime()); });
    Ear& ear = *device;
    engine.AddSystem(std::make_unique<AudioSystem>(engine, std::move(device)));
    SettingsStore& store = engine.store();
    store.SetInt("firstTimeInGame", 0);
    store.SetInt("sound", c.sound ? 1 : 0);
    store.SetInt("music", c.music ? 1 : 0);
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
    ASSERT_TRUE(LevelManager::instance);
    engine.StepFrames(120);  // the start shop pops up on the first frame; two seconds of play
    bool music = false, sound = false;
    for (const std::string& clip : ear.heard) (clip.starts_with("music") ? music : sound) = true;
    const std::string first = ear.heard.empty() ? "nothing" : ear.heard.front();
    EXPECT_EQ(music, c.music) << "first heard: " << first;
    EXPECT_EQ(sound, c.sound) << "first heard: " << first;
  }
}

}  // namespace
}  // namespace wb::test
