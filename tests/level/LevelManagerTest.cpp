/*
 * Drives a LevelManager frame by frame through the level fixture and checks how it fills its pool,
 * releases zombies, counts the win, pauses and stacks windows. The callback given to Load changes
 * the manager's settings or adds objects before the first Step, which lets the level start with
 * them. After that the tests set flags such as dead or health directly, then step a few frames so
 * that the manager notices. Times are counted in frames, with 60 to the second.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "level/LevelManager.h"
#include "platform/ui/EventSystem.h"
#include "profile/Game_Manager.h"
#include "profile/LoadingAnimation.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

class LevelManagerTest : public LevelFixture {};

// The flag is a pointer to a bool member, so one loop serves both haveBallon and isADoorZombie. It
// looks only at zombiePool; hand-placed zombies are not counted.
int CountFlag(const LevelManager& level, bool ZombieController::*flag) {
  int n = 0;
  for (const auto& z : level.zombiePool) n += z->GetComponent<ZombieController>()->*flag ? 1 : 0;
  return n;
}

struct DoorShare {
  int percent;
  int doorZombies;
};
class DoorZombieShare : public LevelManagerTest, public ::testing::WithParamInterface<DoorShare> {};

TEST_P(DoorZombieShare, PoolOfTenGetsTwoBalloonCarriersAndRoundedDoorZombies) {
  LevelManager* l = Load("Level_3", [](LevelManager& m) { m.zombieToDoor = GetParam().percent; });
  Step();
  ASSERT_EQ(l->zombiePool.size(), 10u);
  EXPECT_EQ(CountFlag(*l, &ZombieController::haveBallon), 2);
  EXPECT_EQ(CountFlag(*l, &ZombieController::isADoorZombie), GetParam().doorZombies);
  for (const auto& z : l->zombiePool) EXPECT_FALSE(z->activeSelf());
}
// A quarter of ten zombies is 2.5, which has to come out as 2. With 0 percent there are no door
// zombies, but still two balloon carriers.
INSTANTIATE_TEST_SUITE_P(Shares, DoorZombieShare, ::testing::Values(DoorShare{20, 2}, DoorShare{25, 2}, DoorShare{0, 0}));

TEST_F(LevelManagerTest, ReleaseGapsShrinkFromTheStartRateToTheMinimum) {
  LevelManager* l = Load("Level_1", [](LevelManager& m) {
    m.zombieSpawnRate = 120;
    m.minSpawnRate = 30;
  });
  std::vector<int> gaps;
  int since = 0, released = 0;
  // The ten gaps add up to 795 frames, so the cap of 1200 ends the loop only when releases stall.
  for (int frame = 0; frame < 1200 && released < 10; ++frame) {
    Step();
    ++since;
    if (l->zombieIndex != released) {
      released = l->zombieIndex;
      // zombieIndex is the number released so far, so the zombie just let out sits one place
      // before it.
      EXPECT_TRUE(l->zombiePool[released - 1]->activeSelf());
      EXPECT_EQ(l->zombiePool[released - 1]->transform()->position(), Vector3(0, 0, 20));
      gaps.push_back(since);
      since = 0;
    }
  }
  std::vector<int> expected;
  // The step is (120 - 30) / 10 = 9 frames per release. The gaps run 120, 111 and so on down to
  // 39, so the tenth is still above the minimum of 30.
  for (int k = 0; k < 10; ++k) expected.push_back(120 - 9 * k);
  EXPECT_EQ(gaps, expected);
}

TEST_F(LevelManagerTest, HandPlacedZombiesCountTowardsTheWinWithoutBeingReleased) {
  GameObject* placed = nullptr;
  LevelManager* l = Load("Level_2", [&](LevelManager& m) {
    m.zombieAmount = 1;
    m.zombieSpawnRate = m.minSpawnRate = 1;
    placed = PlainZombie().build();
  });
  Step();
  // One zombie from the pool and one placed by hand make two, and the win needs both dead.
  ASSERT_EQ(l->totalZombies.size(), 2u);
  EXPECT_TRUE(placed->activeSelf());
  l->zombiePool[0]->GetComponent<ZombieController>()->dead = true;
  Step(3);
  EXPECT_FALSE(l->win);
  placed->GetComponent<ZombieController>()->dead = true;
  Step(3);
  EXPECT_TRUE(l->win);
  EXPECT_EQ(l->zombieDead, 2);
}

TEST_F(LevelManagerTest, AfterTheMainDoorFallsReleasesComeEverySixtyFrames) {
  Obstacle* door = nullptr;
  LevelManager* l = Load("Level_4", [&](LevelManager& m) {
    // Both rates lie far above 60, so gaps of 60 frames can only come from the fallen door.
    m.zombieSpawnRate = 300;
    m.minSpawnRate = 200;
    door = GameObject::Create("Door")->AddComponent<Obstacle>();
    door->isDoor = true;
  });
  Step(2);
  ASSERT_EQ(l->door.get(), door);
  door->health = 0;
  std::vector<int> gaps;
  int since = 0, released = 0;
  for (int frame = 0; frame < 400 && released < 4; ++frame) {
    Step();
    ++since;
    if (l->zombieIndex != released) {
      if (released > 0) gaps.push_back(since);  // the first gap began before the fall
      released = l->zombieIndex;
      since = 0;
    }
  }
  EXPECT_EQ(gaps, (std::vector<int>{60, 60, 60}));
  EXPECT_TRUE(l->wasSwitching);
  // The whole list is checked, so zombies still waiting in the pool must know about the door too.
  for (const auto& z : l->totalZombies) EXPECT_TRUE(z->GetComponent<ZombieController>()->doorIsBroken);
}

TEST_F(LevelManagerTest, PauseKeyClosesTheStartShopInsteadOfPausing) {
  GameObject* shop = nullptr;
  LevelManager* l = Load("Level_5", [&](LevelManager& m) {
    shop = GameObject::Create("Shop", m.windowHolder->transform());
    shop->SetActive(false);
    m.shoop = shop;
    m.openShoopInStart = true;
  });
  Step();
  ASSERT_TRUE(shop->activeSelf());
  ASSERT_EQ(l->windows.size(), 1u);
  l->ClickPause();
  EXPECT_FALSE(l->pause);
  EXPECT_FALSE(shop->activeSelf());
  EXPECT_TRUE(l->windows.empty());
  EXPECT_FALSE(holder->activeSelf());
  // Two seconds is longer than a pause takes to stop time, so a pause routine started by mistake
  // would show here.
  Step(120);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelManagerTest, PauseStopsTimeAfterThePopUpAndResumingEarlyLeavesItRunning) {
  LevelManager* l = Load("Level_6");
  Step();
  l->ClickPause();
  EXPECT_TRUE(l->pauseGO->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  // 0.3 s and 0.5 s make 0.8 s, or 48 frames at 60 per second; the upper bound leaves four frames
  // for the routine's own steps.
  int frames = StepUntil([] { return Time::timeScale() == 0; }, 200);
  // The pop-up takes 0.3 s, then half a second more.
  EXPECT_GE(frames, 48);
  EXPECT_LE(frames, 52);
  const int released = l->zombieIndex;
  l->ClickPause();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(l->pauseGO->activeSelf());

  l->ClickPause();
  Step(10);
  l->ClickPause();  // before the pause routine has waited its half second
  // 200 frames is well past the 48 a pause needs, so a routine left running after the early resume
  // would have stopped time by now.
  Step(200);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(l->pause);
  EXPECT_GT(l->zombieIndex, released);
}

TEST_F(LevelManagerTest, LosingTheWindowPausesUntilThePlayerResumes) {
  LevelManager* l = Load("Level_6");
  Step();
  engine.NotifyFocus(false);
  Step();
  EXPECT_TRUE(l->pause);
  // Getting the focus back must not resume the game; only the ClickPause further down does.
  engine.NotifyFocus(true);
  Step(120);
  EXPECT_TRUE(l->pause);
  EXPECT_EQ(Time::timeScale(), 0);
  const float spawn = l->spawnIndex;
  Step(30);
  EXPECT_EQ(l->spawnIndex, spawn);
  l->ClickPause();
  Step();
  EXPECT_FALSE(l->pause);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelManagerTest, LevelSevenStoresIntoEntrySixAndLeadsToLevelEight) {
  engine.BeginBuild();
  auto* profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
  engine.EndBuild();
  engine.scenes().Register("Level_8", [] {});
  engine.scenes().Register("LoadScreen", [] { GameObject::Create("Loader")->AddComponent<LoadingAnimation>(); });
  LevelManager* l = Load("Level_7", [](LevelManager& m) {
    m.zombieAmount = 1;
    m.zombieSpawnRate = m.minSpawnRate = 1;
    m.Stars = 4;
  });
  Step();
  EXPECT_EQ(l->levelId, 7);
  l->goldAmount += 25;
  // Read after the level's gold went up but before the next Step, so the difference of 25 shows
  // that the transfer happens during the step.
  const int gold = profile->gold;
  Step();
  EXPECT_EQ(profile->gold, gold + 25);
  l->zombiePool[0]->GetComponent<ZombieController>()->dead = true;
  Step(3);
  // The profile's entries count from zero: level 7 is entry 6, and entry 5, which belongs to level
  // 6, must stay untouched.
  EXPECT_EQ(profile->levels[6].stars, 4);
  EXPECT_EQ(profile->levels[5].stars, 0);
  l->NextLevel();
  Step(3);
  ASSERT_TRUE(LoadingAnimation::instance);
  EXPECT_EQ(LoadingAnimation::instance->sceneToLoad, "Level_8");
}

TEST_F(LevelManagerTest, ClosingANestedWindowGivesTheFocusBackToItsButton) {
  LevelManager* l = Load("Level_6");
  Step();
  GameObject* outer = GameObject::Create("Outer", holder->transform());
  GameObject* opener = GameObject::Create("Opener", outer->transform());
  GameObject* inner = GameObject::Create("Inner", holder->transform());
  l->OpenWindow(outer);
  // The button is saved between the two OpenWindow calls, so it belongs to the inner window and
  // gets the focus when that one closes. The holder stays active until the last window is gone.
  l->SaveButton(opener);
  l->OpenWindow(inner);
  l->CloseWindow();
  EXPECT_FALSE(inner->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), opener);
  l->CloseWindow();
  EXPECT_FALSE(holder->activeSelf());
  l->CloseWindow();  // an empty stack: nothing happens
  EXPECT_TRUE(l->windows.empty());
}

}  // namespace
}  // namespace wb::test
