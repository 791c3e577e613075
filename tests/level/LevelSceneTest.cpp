/*
 * Checks the level layout files by themselves and then the scenes built from them. The layout
 * tests call LoadLevelLayout directly; the scene tests register the game's scenes, load one by
 * name and work on LevelManager::instance, pressing real buttons or keys. Steps matter: the first
 * one after loading starts the level and opens its shop, and no zombie is expected before that
 * shop is closed. AssetsOverride swaps the assets folder through an environment variable, so it
 * has to be in place before the scenes are registered.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"
#include "scenes/MinigameLayout.h"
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
    // Level 1 has nothing to be compared with. From level 2 on, equal neighbours are accepted, so
    // difficulty may stay level but never drop.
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

TEST(LevelLayouts, ABadEntryGivesTheBuiltInLayoutAndMissingKeysTheirDefaults) {
  TempDir dir;
  std::ofstream(dir.path() / "short.json") << R"({"zombieAmount": 7, "spawns": [[1, 2], [3, 4, 90]]})";
  // The house's place has two numbers where three are needed. One bad entry refuses the whole
  // file, so the valid zombieAmount of 7 must not reach the layout either.
  std::ofstream(dir.path() / "bad.json") << R"({"zombieAmount": 7, "houses": [{"at": [1, 2]}]})";
  LevelLayout l;
  ASSERT_TRUE(LoadLevelLayout(dir.path() / "short.json", l));
  EXPECT_EQ(l.zombieAmount, 7);
  EXPECT_EQ(l.minSpawnRate, LevelLayout{}.minSpawnRate);
  EXPECT_EQ(l.gate.z, GateSpec{}.z);
  ASSERT_EQ(l.spawns.size(), 2u);
  // A spawn is x and z with an optional yaw, so the entry [1, 2] takes the default of 180 and [3,
  // 4, 90] keeps its own.
  EXPECT_EQ(l.spawns[0].yaw, 180) << "no yaw: facing the castle";
  EXPECT_EQ(l.spawns[1].yaw, 90);
  for (const char* file : {"bad.json", "absent.json"}) {
    LevelLayout untouched;
    EXPECT_FALSE(LoadLevelLayout(dir.path() / file, untouched)) << file;
    EXPECT_EQ(untouched.zombieAmount, LevelLayout{}.zombieAmount) << file;
  }
}

// Points the game's assets at a folder of the test's own while it lives.
class AssetsOverride {
 public:
  AssetsOverride() {
    if (const char* old = std::getenv("WALLBOW_ASSETS")) old_ = old, hadOld_ = true;
    setenv("WALLBOW_ASSETS", dir_.path().c_str(), 1);
  }
  // This runs before the members are destroyed, so the variable no longer names the temporary
  // folder when dir_ goes away.
  ~AssetsOverride() { hadOld_ ? setenv("WALLBOW_ASSETS", old_.c_str(), 1) : unsetenv("WALLBOW_ASSETS"); }
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::string old_;
  bool hadOld_ = false;
};

class LevelSceneTest : public EngineTest {
 protected:
  // Registers the scenes on each call, so the level table is taken from the assets folder in force
  // at that moment. The manager returned exists already, but its level starts with the first Step.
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
  // The first release takes zombieSpawnRate frames; the 240 after it, four seconds, give the
  // zombie time to pick a target and walk.
  Step(static_cast<int>(level->zombieSpawnRate) + 240);
  ASSERT_GE(level->zombieIndex, 1);
  auto* zombie = level->zombiePool[0]->GetComponent<ZombieController>();
  ASSERT_TRUE(zombie->target);
  EXPECT_TRUE(zombie->target->GetComponentInParent<ZombieObjective>());
  // It walked from the edge of the field towards its slot.
  auto* agent = zombie->GetComponent<NavMeshAgent>();
  // A zombie that has already reached its slot may have no path left, so hitting counts as well.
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
  // A pause stops time only after its pop-up and a further wait, 0.8 s or 48 frames in all, so a
  // few frames would be too short.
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
  // Return presses the focused button, here the shop's close button, which empties the window
  // stack before the pause menu opens.
  driver.PressKey(KeyCode::Return);
  Step();
  ASSERT_TRUE(level->windows.empty());
  level->ClickPause();
  Step(2);
  EXPECT_EQ(driver.Focused(), "PauseContinue");
  // The column is PauseContinue, PauseRestart, PauseMenu: two presses reach the last button, a
  // third stays there, and one up lands on the middle one.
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
    // The scene is loaded afresh for each outcome, so the loss does not start from a level already
    // won.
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

// A nineteenth level is two data edits: its entry in the level table and its
// layout file. Its castle, gate, princess and peasants come from that file.
TEST_F(LevelSceneTest, ANewLevelIsAnEntryInTheTableAndALayoutFile) {
  // Has to come before Load, which registers the scenes from the table in this folder.
  AssetsOverride assets;
  std::filesystem::create_directories(assets.path() / "levels");
  {
    // The braces close the stream, and with it the file, before the scenes are registered. The
    // table lists all nineteen levels because it replaces the usual one and is not merged with it.
    std::ofstream table(assets.path() / "levels.json");
    table << R"({"levels": [)";
    for (int n = 1; n <= 19; ++n)
      table << (n > 1 ? "," : "") << R"({"name": "Level )" << n << R"(", "LevelName": "Level_)" << n << R"("})";
    table << "]}";
  }
  std::ofstream(assets.path() / "levels" / "level_19.json") << R"({
    "zombieAmount": 12, "stars": 4,
    "castle": {"length": 30, "height": 8},
    "gate": {"z": 11, "doorHalfWidth": 3},
    "princess": {"at": [1, 0, 6], "offsets": [2, 0, 1.5]},
    "peasants": {"count": 2, "centre": [0, 0, 40], "halfSize": [5, 5]},
    "spawns": [[0, 70, 180]],
    "houses": [{"at": [-20, 0, 30], "yaw": 90, "guarded": true}]
  })";

  LevelManager* level = Load("Level_19");
  ASSERT_TRUE(level);
  Step();
  EXPECT_EQ(level->levelId, 19);
  EXPECT_EQ(level->zombiePool.size(), 12u);
  EXPECT_EQ(level->Stars, 4);
  EXPECT_FLOAT_EQ(GameObject::Find("CastleWall")->transform()->localScale().x, 30);
  EXPECT_FLOAT_EQ(GameObject::Find("CastleWall")->transform()->localScale().y, 8);
  ASSERT_TRUE(level->door);
  EXPECT_FLOAT_EQ(level->door->transform()->position().z, 11);
  auto* princess = FindObjectOfType<Princes>();
  ASSERT_TRUE(princess);
  EXPECT_EQ(princess->Offsets, Vector3(2, 0, 1.5f));
  int peasants = 0, maids = 0;
  // The argument true includes inactive objects, so people who are not yet shown are counted too.
  // Maids are PeasantControllers as well and are kept apart by isMaid; otherwise the count would
  // be 3.
  for (PeasantController* p : FindObjectsOfType<PeasantController>(true)) (p->isMaid ? maids : peasants) += 1;
  EXPECT_EQ(peasants, 2);
  EXPECT_EQ(maids, 1) << "one maid in the one guarded house";
}

TEST_F(LevelSceneTest, EveryNormalEntryOfTheTableIsAScene) {
  RegisterGameScenes(engine.scenes());
  // A minigame entry is a scene once its gallery file is there.
  for (const Levelclass& entry : GameData::LoadLevels(GameData::AssetsDir() / "levels.json"))
    EXPECT_EQ(engine.scenes().Exists(entry.LevelName),
              !entry.isMinigame || std::filesystem::exists(MinigameLayoutFile(entry.LevelName)))
        << entry.LevelName;
}

}  // namespace
}  // namespace wb::test
