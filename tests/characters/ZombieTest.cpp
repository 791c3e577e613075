/*
 * Steps a small level frame by frame to check what a zombie's death pays, how zombies claim slots
 * in front of obstacles, how their blows land and how they float. The fixture loads a scene with
 * the zombie amount set to zero, and each test builds its own zombies and obstacle groups. A Step
 * then lets the new objects start before the test writes controller fields directly, which puts a
 * zombie in an exact state without waiting for it to walk or choose. Results are read from the
 * level's totals, the obstacle's slots and health, and the zombie itself.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/Obstacle.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

class ZombieTest : public LevelFixture {
 protected:
  void SetUp() override {
    Load("Range", [](LevelManager& m) { m.zombieAmount = 0; });
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
  }

  // The test enters the zombie in the level's list by hand, because it does not come from the
  // level's own spawning.
  ZombieController* MakeZombie(const Vector3& at) {
    GameObject* z = GameObject::Create("Zombie");
    z->transform()->SetPosition(at);
    auto* zc = z->AddComponent<ZombieController>();
    level->totalZombies.emplace_back(z);
    return zc;
  }

  // A group of one obstacle with `slots` slot points one unit apart in front of it.
  Obstacle* MakeGroup(const Vector3& at, int slots) {
    GameObject* g = GameObject::Create("Group");
    auto* group = g->AddComponent<ZombieObjective>();
    GameObject* o = GameObject::Create("Barricade", g->transform());
    o->transform()->SetPosition(at);
    auto* obstacle = o->AddComponent<Obstacle>();
    for (int i = 0; i < slots; ++i) {
      GameObject* p = GameObject::Create("Slot", o->transform());
      // Slot points are set in world space. A group at (20, 0, 10) with two slots gets points at
      // (20, 0, 11) and (21, 0, 11).
      p->transform()->SetPosition(at + Vector3(static_cast<float>(i), 0, 1));
      obstacle->slots.push_back({nullptr, p});
    }
    group->obstacles.emplace_back(obstacle);
    return obstacle;
  }
};

struct GoldCase {
  float distance;
  bool headshot;
  int gold;
};
class ArrowKillGold : public ZombieTest, public ::testing::WithParamInterface<GoldCase> {};

TEST_P(ArrowKillGold, RewardGrowsWithDistanceAndDoublesForTheHead) {
  ZombieController* z = MakeZombie({0, 0, GetParam().distance});
  Step();
  z->Dead(GetParam().headshot);
  Step();
  EXPECT_EQ(level->goldAmount, GetParam().gold);
  EXPECT_EQ(level->zombieDead, 1);
}
// At distance 25 a body hit pays 12 and a headshot twice that, 24. The headshot at 15 is expected
// to pay the same 24.
INSTANTIATE_TEST_SUITE_P(Distances, ArrowKillGold,
                         ::testing::Values(GoldCase{25, true, 24}, GoldCase{15, true, 24}, GoldCase{25, false, 12}));

TEST_F(ZombieTest, BlastKillPaysThePlainRewardWithoutText) {
  ZombieController* z = MakeZombie({0, 0, 30});
  int texts = 0;
  // The factory counts every text it makes, so a count of zero shows that no text was created for
  // this kill.
  z->goldText = {"GoldText", [&texts] {
                   ++texts;
                   return GameObject::Create("GoldText");
                 }};
  Step();
  z->bull = true;
  z->dead = true;  // what a blast's ragdoll push does
  Step();
  EXPECT_EQ(level->goldAmount, 10);
  EXPECT_EQ(texts, 0);
  Step(40);
  EXPECT_FALSE(z->gameObject()->activeSelf());
}

TEST_F(ZombieTest, SlotsStayTakenAndLateComersPickAnotherObjective) {
  Obstacle* a = MakeGroup({0, 0, 10}, 1);
  Obstacle* b = MakeGroup({20, 0, 10}, 2);
  Step();
  ASSERT_EQ(level->objective.size(), 2u);
  ZombieController* first = MakeZombie(a->slots[0].point->transform()->position());
  ZombieController* late = MakeZombie(a->slots[0].point->transform()->position() + Vector3(0.3f, 0, 0));
  Step();
  // Whatever each drew first, point them both at A's only slot; the first one is on it.
  for (ZombieController* z : {first, late}) {
    // These three fields describe one choice and must agree: the obstacle, the index of its slot
    // and that slot's point.
    z->obstacle = a;
    z->destinationIndex = 0;
    z->target = a->slots[0].point;
  }
  // With the late zombie disabled for a frame, only the first can claim the slot. Otherwise update
  // order could decide who gets it.
  late->SetEnabled(false);
  Step();
  EXPECT_EQ(a->slots[0].zombie.get(), first);
  EXPECT_TRUE(first->isHitting);
  late->SetEnabled(true);
  StepUntil([&] { return late->obstacle.get() == b; }, 200);
  EXPECT_EQ(late->obstacle.get(), b);
  EXPECT_EQ(a->slots[0].zombie.get(), first);

  first->dead = true;
  Step(60);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(a->slots[0].zombie.get(), first);  // never given back
}

TEST_F(ZombieTest, BlowsOnTheFrontObstacleDamageItAfterOneSecond) {
  Obstacle* a = MakeGroup({0, 0, 10}, 1);
  ZombieController* z = MakeZombie(a->slots[0].point->transform()->position());
  Step();
  z->obstacle = a;
  z->destinationIndex = 0;
  z->target = a->slots[0].point;
  Step();
  ASSERT_TRUE(z->isHitting);
  z->Hit();
  // The blow is booked in damageCounter at once, but health follows later: still 100 after 50
  // frames, 90 after 61, just over a second at 60 frames per second.
  EXPECT_EQ(a->damageCounter, 10);
  Step(50);
  EXPECT_EQ(a->actualHealth, 100);
  Step(11);
  EXPECT_EQ(a->actualHealth, 90);
}

TEST_F(ZombieTest, FloatingStopsUnderACeilingAndLandsWithinOneUnit) {
  ZombieController* z = MakeZombie({0, 0, 10});
  z->gravityTime = 2;
  GameObject* checker = GameObject::Create("Checker", z->transform());
  checker->transform()->SetLocalPosition({0, 2, 0});
  // The checker rides two units above the zombie, so a checker height between 2.95 and 3.5 puts
  // the zombie itself between 0.95 and 1.5.
  z->checker = checker;
  GameObject* ceiling = GameObject::Create("Ceiling");
  ceiling->transform()->SetPosition({0, 4, 10});
  ceiling->AddComponent<BoxCollider>();  // 1 x 1 x 1: its underside at 3.5
  Step();
  z->ResetGravity();
  Step(60);
  const float y = z->transform()->position().y;
  // Stopped with the checker within half a unit of the ceiling, not through it.
  EXPECT_GT(checker->transform()->position().y, 3.0f - 0.05f);
  EXPECT_LT(checker->transform()->position().y, 3.5f);
  Step(20);
  EXPECT_FLOAT_EQ(z->transform()->position().y, y);
  EXPECT_TRUE(z->isFloating);
  StepUntil([&] { return !z->isFloating; }, 200);
  EXPECT_FALSE(z->isFloating);
  EXPECT_LE(std::abs(z->transform()->position().y - 0.0f), 1.0f);
}

}  // namespace
}  // namespace wb::test
