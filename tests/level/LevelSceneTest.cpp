#include <string>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

TEST(LevelLayouts, EveryLevelHasDataAndDifficultyGrowsWithTheNumber) {
  LevelLayout previous;
  for (int n = 1; n <= 18; ++n) {
    LevelLayout l;
    ASSERT_TRUE(LoadLevelLayout(LevelLayoutFile(n), l)) << n;
    EXPECT_FALSE(l.spawns.empty()) << n;
    EXPECT_GT(l.zombieSpawnRate, l.minSpawnRate) << n;
    if (n > 1) {
      EXPECT_GE(l.zombieAmount, previous.zombieAmount) << n;
      EXPECT_LE(l.minSpawnRate, previous.minSpawnRate) << n;
      EXPECT_GE(l.houses.size(), previous.houses.size()) << n;
    }
    previous = l;
  }
  LevelLayout first, last;
  LoadLevelLayout(LevelLayoutFile(1), first);
  LoadLevelLayout(LevelLayoutFile(18), last);
  EXPECT_EQ(first.zombieAmount, 20);
  EXPECT_EQ(last.zombieAmount, 100);
}

class LevelSceneTest : public EngineTest {
 protected:
  LevelManager* Load(const std::string& name) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately(name);
    return LevelManager::instance;
  }
};

TEST_F(LevelSceneTest, LevelOneOpensTheShopAndSendsZombiesAtTheObstacles) {
  LevelManager* level = Load("Level_1");
  ASSERT_TRUE(level);
  Step();
  EXPECT_EQ(level->levelId, 1);
  EXPECT_EQ(level->zombiePool.size(), 20u);
  ASSERT_FALSE(level->windows.empty());
  EXPECT_EQ(level->windows.front()->name(), "Shop");
  EXPECT_TRUE(NavigationWorld::Get().hasMesh());
  ASSERT_TRUE(level->door);
  EXPECT_TRUE(level->door->isDoor);
  EXPECT_GE(level->objective.size(), 3u);  // the gate, a barricade, a guarded house
  EXPECT_FALSE(GameObject::FindGameObjectsWithTag("NPCHome").empty());

  level->CloseWindow();
  Step(static_cast<int>(level->zombieSpawnRate) + 240);
  ASSERT_GE(level->zombieIndex, 1);
  auto* zombie = level->zombiePool[0]->GetComponent<ZombieController>();
  ASSERT_TRUE(zombie->target);
  EXPECT_TRUE(zombie->target->GetComponentInParent<ZombieObjective>());
  // It walked from the edge of the field towards its slot.
  auto* agent = zombie->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(agent->hasPath() || zombie->isHitting);
  EXPECT_LT(zombie->transform()->position().z, 84.0f);
}

TEST_F(LevelSceneTest, ThePauseButtonsOfABuiltLevelStopAndRestartTime) {
  LevelManager* level = Load("Level_18");
  ASSERT_TRUE(level);
  Step();
  EXPECT_EQ(level->zombiePool.size(), 100u);
  GameObject::Find("ShopClose")->GetComponent<ui::Button>()->Press();
  Step();
  EXPECT_TRUE(level->windows.empty());
  EXPECT_FALSE(level->backGround->activeSelf());
  GameObject::Find("PauseButton")->GetComponent<ui::Button>()->Press();
  Step(60);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(level->backGround->activeSelf());
  GameObject* resume = GameObject::Find("PauseContinue");
  ASSERT_TRUE(resume);
  resume->GetComponent<ui::Button>()->Press();
  Step();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(level->pause);
  EXPECT_FALSE(level->windowHolder->activeSelf());
}

TEST_F(LevelSceneTest, AControllerStartsOnEachLevelWindowsFirstButtonAndWalksItsColumn) {
  LevelManager* level = Load("Level_1");
  ASSERT_TRUE(level);
  ui::UiTestDriver driver(engine);
  Step(2);
  EXPECT_EQ(driver.Focused(), "ShopClose") << "the start shop";
  driver.PressKey(KeyCode::Return);
  Step();
  ASSERT_TRUE(level->windows.empty());
  level->ClickPause();
  Step(2);
  EXPECT_EQ(driver.Focused(), "PauseContinue");
  driver.PressKey(KeyCode::DownArrow);
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "PauseMenu");
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "PauseMenu") << "the column ends there, not on the HUD behind";
  driver.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(driver.Focused(), "PauseRestart");
}

TEST_F(LevelSceneTest, TheTouchControlsGoAwayWhenTheLevelEndsAndTheCountersStay) {
  RegisterGameScenes(engine.scenes());
  for (bool won : {true, false}) {
    engine.scenes().LoadSceneImmediately("Level_1");
    LevelManager* level = LevelManager::instance;
    ASSERT_TRUE(level);
    Step();
    GameObject* controls = GameObject::Find("HUD");
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->activeSelf());
    (won ? level->win : level->lose) = true;
    Step();
    EXPECT_FALSE(controls->activeSelf()) << (won ? "won" : "lost");
    EXPECT_TRUE(GameObject::Find("LevelCanvas")->activeSelf());
  }
}

}  // namespace
}  // namespace wb::test
