// A level won through its zombies' deaths on a real data folder: the store
// holds the stars, the best score and the gold from the win's own frame on,
// long before the win window shows, so a kill then loses nothing.
#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "level/WinManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

TEST(WinSaveTest, TheWinsFrameStoresTheStarsTheBestScoreAndTheGold) {
  TempDir dir;
  Log::Configure({}, "error");
  Engine engine(HeadlessConfig(1, dir.path()));
  RegisterGameScenes(engine.scenes());
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
  ui::UiTestDriver driver(engine);
  engine.StepFrames(2);
  driver.PressKey(KeyCode::Return);  // the start shop's PLAY
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level);
  // Every zombie that comes out is struck in the head at once.
  for (int frame = 0; frame < 60 * 600 && !level->win; ++frame) {
    for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
      if (!z->dead) z->Dead(true);
    engine.StepFrames(1);
  }
  ASSERT_TRUE(level->win);
  engine.StepFrames(1);
  ASSERT_FALSE(level->wCanvas) << "the win window is not up yet";

  Game_Manager* profile = Game_Manager::instance;
  ASSERT_TRUE(profile);
  const int score = WinManager::ScoreOf(level->goldAmount, level->headShot, level->ballons, level->civilians);
  ASSERT_GT(score, 0);
  ASSERT_TRUE(engine.store().Flush(std::chrono::seconds(5)));
  auto disk = SettingsStore::OpenFile(dir.path());  // what a kill now would leave
  EXPECT_EQ(disk->GetInt("Level_0_stars"), level->Stars);
  EXPECT_EQ(disk->GetInt("Level_0_maxscore"), score);
  EXPECT_EQ(disk->GetInt("gold"), profile->gold);
  EXPECT_GT(profile->gold, 0);
}

}  // namespace
}  // namespace wb::test
