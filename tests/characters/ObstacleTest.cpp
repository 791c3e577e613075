/*
 * Checks how an obstacle takes damage in two stages, how its fall dissolves its group, and how
 * house doors open and close. SetUp builds a group with a single barricade of 100 health and two
 * bars. A blow shows on the first bar by the next frame, while the actual health waits for a
 * one-second delay to run out. The door tests build homes of their own and move the doors through
 * a villager nearby or the level's win flag.
 */
#include <gtest/gtest.h>

#include "characters/DoorRotations.h"
#include "characters/NPCHome.h"
#include "characters/Obstacle.h"
#include "characters/ZombieObjective.h"
#include "platform/ui/Image.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

class ObstacleTest : public LevelFixture {
 protected:
  void SetUp() override {
    Load("Range", [](LevelManager& m) { m.zombieAmount = 0; });
    GameObject* g = GameObject::Create("House");
    group = g->AddComponent<ZombieObjective>();
    GameObject* o = GameObject::Create("Barricade", g->transform());
    obstacle = o->AddComponent<Obstacle>();
    obstacle->health = 100;
    obstacle->canvas = GameObject::Create("Bar", o->transform());
    obstacle->healthBar = GameObject::Create("Health", obstacle->canvas->transform())->AddComponent<ui::Image>();
    obstacle->damageBar = GameObject::Create("Damage", obstacle->canvas->transform())->AddComponent<ui::Image>();
    group->obstacles.emplace_back(obstacle);
  }
  ZombieObjective* group = nullptr;
  Obstacle* obstacle = nullptr;
};

TEST_F(ObstacleTest, FirstBarDropsAtEachBlowAndTheSecondFollowsOneSecondLater) {
  Step();
  EXPECT_TRUE(obstacle->canvas->activeSelf());
  obstacle->GetDamage(10);
  Step();
  EXPECT_FLOAT_EQ(obstacle->healthBar->fillAmount, 0.9f);
  EXPECT_FLOAT_EQ(obstacle->damageBar->fillAmount, 1.0f);
  Step(30);
  obstacle->GetDamage(10);  // within the second: applied with the first
  Step();
  // The first bar already counts both pending blows, (100 - 20) / 100 = 0.8, while the actual
  // health has not moved.
  EXPECT_FLOAT_EQ(obstacle->healthBar->fillAmount, 0.8f);
  EXPECT_EQ(obstacle->actualHealth, 100);
  Step(30);
  // The first blow is now 62 frames old, just over a second, and the second only 31. Both come off
  // together, 100 - 20 = 80, so a later blow joins the running delay and does not restart it.
  EXPECT_EQ(obstacle->actualHealth, 80);
  EXPECT_EQ(obstacle->damageCounter, 0);
  Step(10);
  // The shown health glides from 100 towards 80, so after ten more frames it lies strictly between
  // them, and the second bar has begun to drop with it.
  EXPECT_LT(obstacle->health, 100);
  EXPECT_GT(obstacle->health, 80);
  EXPECT_LT(obstacle->damageBar->fillAmount, 1.0f);
}

TEST_F(ObstacleTest, BreaksOnlyOnceTheAppliedHealthPassesZeroThenTheGroupDissolves) {
  Step();
  ASSERT_EQ(level->objective.size(), 1u);
  // Each wait of 70 frames is longer than the one-second delay, so the ten blows are applied one
  // by one and bring 100 to exactly 0.
  for (int i = 0; i < 10; ++i) {
    obstacle->GetDamage(10);
    Step(70);
  }
  EXPECT_EQ(obstacle->actualHealth, 0);
  EXPECT_TRUE(obstacle->gameObject()->activeSelf());  // the shown health only nears 0
  // The eleventh blow takes the applied health to -10; zero alone did not break the obstacle.
  obstacle->GetDamage(10);
  Step(70);
  EXPECT_FALSE(obstacle->gameObject()->activeSelf());
  EXPECT_TRUE(group->obstacles.empty());
  EXPECT_TRUE(level->objective.empty());
}

TEST_F(ObstacleTest, HouseDoorsOpenForAVillagerAndCloseSoundingBelowFiftyFiveDegrees) {
  GameObject* h = GameObject::Create("Home");
  h->SetTag("NPCHome");
  auto* home = h->AddComponent<NPCHome>();
  GameObject* d = GameObject::Create("Door", h->transform());
  auto* door = d->AddComponent<DoorRotations>();
  GameObject* villager = GameObject::Create("Villager");
  villager->transform()->SetPosition({2, 0, 0});
  home->npcs.emplace_back(villager);
  Step(60);
  EXPECT_TRUE(door->Open);
  EXPECT_NEAR(d->transform()->localEulerAngles().z, 90, 0.5f);

  villager->SetActive(false);  // the villager went inside
  float before = d->transform()->localEulerAngles().z;
  // The lambda records the angle on each frame the door still counts as open. The two checks below
  // therefore bracket the change: at least 55 degrees on the last open frame, less than 55 on the
  // first closed one.
  int frames = StepUntil([&] {
    if (!door->Open) return true;
    before = d->transform()->localEulerAngles().z;
    return false;
  }, 200);
  ASSERT_GT(frames, 0);
  EXPECT_LT(d->transform()->localEulerAngles().z, 55);
  EXPECT_GE(before, 55);
  EXPECT_TRUE(door->isClosing);
}

TEST_F(ObstacleTest, AWonLevelOpensEveryHouse) {
  auto* home = GameObject::Create("Home")->AddComponent<NPCHome>();
  auto* door = GameObject::Create("Door", home->transform())->AddComponent<DoorRotations>();
  // This home has no villagers listed, so the door stays unattended until the win flag is set, and
  // the flag alone explains the change.
  Step(5);
  EXPECT_FALSE(door->citizenNear);
  level->win = true;
  Step();
  EXPECT_TRUE(door->citizenNear);
}

}  // namespace
}  // namespace wb::test
