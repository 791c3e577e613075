/*
 * Follows villagers through flight, blows, rescue and the win in small scenes placed by hand. Each
 * test builds its scene in Load's callback, keeps pointers to the pieces it needs, then steps
 * frames and reads the villager's state or the level's counters. A villager created without a
 * parent starts free; one created under a group is held until the group's obstacle falls.
 */
#include <gtest/gtest.h>

#include "tests/characters/VillagerFixture.h"

namespace wb::test {
namespace {

class PeasantTest : public VillagerFixture {};

struct FleeCase {
  float zombieDistance;
  bool flees;
};
class PeasantFlight : public PeasantTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(PeasantFlight, RunsStraightAwayFromAZombieWithinTwoUnitsElseForItsHouse) {
  PeasantController* p = nullptr;
  GameObject* home = nullptr;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    home = House({0, 0, 10});
    House({0, 0, 30});
    p = Peasant({0, 0, 0});
    Zombie({GetParam().zombieDistance, 0, 0});
  });
  Step(2);
  // Houses stand 10 and 30 units away, so there is a real choice. The target is the nearer one
  // even while the villager flees, because flight changes the destination and not the target.
  EXPECT_EQ(p->target.get(), home) << "the nearest house";
  EXPECT_EQ(p->zombieNear, GetParam().flees);
  // For a zombie at x = 1.5 the sum is (0, 0, 0) + (0, 0, 1) + (-1.5, 0, 0) = (-1.5, 0, 1).
  if (GetParam().flees) {
    // Own position + forward + (own position - zombie).
    EXPECT_EQ(p->destination(), Vector3(-GetParam().zombieDistance, 0, 1));
  } else {
    EXPECT_EQ(p->destination(), home->transform()->position());
  }
}
INSTANTIATE_TEST_SUITE_P(Distances, PeasantFlight, ::testing::Values(FleeCase{1.5f, true}, FleeCase{3, false}));

TEST_F(PeasantTest, ThreeBlowsKillAndEachTakesAHeart) {
  PeasantController* p = nullptr;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    House({0, 0, 50});
    p = Peasant({0, 0, 0});
  });
  Step();
  // The hearts left go 2, 1, 0, and the villager must be dead at the third blow and not before.
  for (int blow = 1; blow <= 3; ++blow) {
    p->GetDamage();
    Step();
    int shown = 0;
    for (const auto& h : p->hearts) shown += h->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3 - blow);
    EXPECT_EQ(p->dead, blow == 3);
  }
  Step(40);
  EXPECT_FALSE(p->gameObject()->activeSelf()) << "switched off 0.6 s after death";
}

// One villager's fate and the counters it should leave. Stars stay at 5 except for a dead maid,
// and a rescue adds one civilian whether or not the villager is a maid.
struct FateCase {
  bool maid, rescued;
  int civilians, stars;
};
class VillagerFate : public PeasantTest, public ::testing::WithParamInterface<FateCase> {};

TEST_P(VillagerFate, ARescueCountsAndADeadMaidCostsAStar) {
  PeasantController* p = nullptr;
  Obstacle* houseDoor = nullptr;
  Load("Level_2", [&](LevelManager& m) {
    m.zombieAmount = 0;
    // Villagers have no agent to walk with here, so a rescue needs a house already within reach.
    // At 0.3 units a free villager counts as arrived; at 20 it stays outside until the test kills
    // it.
    House({0, 0, GetParam().rescued ? 0.3f : 20.0f});
    if (GetParam().maid) {
      GameObject* group = GameObject::Create("Group");
      houseDoor = GameObject::Create("HouseDoor", group->transform())->AddComponent<Obstacle>();
      houseDoor->health = 10;
      group->AddComponent<ZombieObjective>()->obstacles.emplace_back(houseDoor);
      p = Peasant({0, 0, 0}, group->transform());
    } else {
      p = Peasant({0, 0, 0});
    }
  });
  Step();
  EXPECT_EQ(p->isMaid, GetParam().maid);
  if (GetParam().maid) {
    Step(10);
    // In the rescued case the house is close enough to take her in at once, so her still being
    // active shows that the standing door holds her.
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "a held maid never moves";
    // The blow takes the door from 10 to -10, since a door left at exactly 0 would not fall. The
    // damage is applied after a delay, which the wait below allows for.
    houseDoor->GetDamage(20);  // a zombie's blow: her house falls
    StepUntil([&] { return p->isFree; }, 200);
  }
  if (!GetParam().rescued) p->dead = true;
  Step(3);
  EXPECT_EQ(level->civilians, GetParam().civilians);
  EXPECT_EQ(level->Stars, GetParam().stars);
  // This can fail only for a rescued villager who is still active. A dead one passes either way,
  // as it is switched off later than these three frames.
  EXPECT_FALSE(p->gameObject()->activeSelf() && GetParam().rescued);
}
INSTANTIATE_TEST_SUITE_P(Fates, VillagerFate,
                         ::testing::Values(FateCase{true, true, 1, 5}, FateCase{true, false, 0, 4},
                                           FateCase{false, true, 1, 5}, FateCase{false, false, 0, 5}));

TEST_F(PeasantTest, EveryVillagerStillInPlayAtTheWinCountsOnce) {
  Load("Level_2", [&](LevelManager& m) {
    m.zombieAmount = 0;
    House({0, 0, 40});
    Peasant({0, 0, 0});
    GameObject* group = GameObject::Create("Group");
    auto* houseDoor = GameObject::Create("HouseDoor", group->transform())->AddComponent<Obstacle>();
    group->AddComponent<ZombieObjective>()->obstacles.emplace_back(houseDoor);
    Peasant({5, 0, 0}, group->transform());
  });
  Step();
  level->win = true;
  // Five frames pass after the win, so a count repeated each frame would exceed the two villagers,
  // one free and one held.
  Step(5);
  EXPECT_EQ(level->civilians, 2);
}

}  // namespace
}  // namespace wb::test
