/*
 * Brings a guarded house to its end in two ways, by blows on its door and by the death of its
 * maid, and checks what becomes of the maid, the zombie and the group. SetUp builds the scene
 * inside Load and then pins the zombie to the house door, so both tests start from the same fight.
 * One test batters the door until it falls, the other leaves it standing and kills the maid behind
 * it. Both end by reading the maid counts that Report collects from the level.
 */
#include <gtest/gtest.h>

#include "level/WinManager.h"
#include "platform/Json.h"
#include "tests/characters/VillagerFixture.h"

namespace wb::test {
namespace {

// A guarded house: one door with one slot, a maid inside, a zombie standing
// on the slot, and a shelter across the field.
class HouseFallTest : public VillagerFixture {
 protected:
  void SetUp() override {
    Load("Level_2", [&](LevelManager& m) {
      m.zombieAmount = 0;
      shelter = House({0, 0, -12});
      GameObject* g = GameObject::Create("House");
      g->transform()->SetPosition({0, 0, 0});
      group = g->AddComponent<ZombieObjective>();
      GameObject* d = GameObject::Create("HouseDoor", g->transform());
      d->transform()->SetPosition({0, 0, 2});
      door = d->AddComponent<Obstacle>();
      door->health = 30;
      GameObject* slot = GameObject::Create("Slot", d->transform());
      slot->transform()->SetPosition({0, 0, 3});
      door->slots.push_back({nullptr, slot});
      group->obstacles.emplace_back(door);
      maid = Peasant({0, 0, 0}, g->transform());
      zombie = Zombie({0, 0, 3});
      // A barricade out in the field, the other objective.
      GameObject* f = GameObject::Create("Field");
      field = GameObject::Create("Barricade", f->transform())->AddComponent<Obstacle>();
      field->transform()->SetPosition({30, 0, 0});
      field->slots.push_back({nullptr, GameObject::Create("Slot", field->transform())});
      f->AddComponent<ZombieObjective>()->obstacles.emplace_back(field);
    });
    Step(2);
    // Whatever it drew first, the zombie works at the house door.
    zombie->obstacle = door;
    // The index and the target have to name the same slot, here the door's only one.
    zombie->destinationIndex = 0;
    zombie->target = door->slots[0].point;
    Step();
  }

  // The attack animation's blows until the door is down (or `limit` frames).
  void BatterUntilDown(int limit = 600) {
    // Blows land on frames 0, 30, 60 and so on, at most 20 of them with the default limit.
    // Reaching the limit ends the loop silently, so the caller has to assert that the door is
    // down.
    for (int f = 0; f < limit && door->gameObject()->activeSelf(); ++f) {
      if (f % 30 == 0) zombie->Hit();
      Step();
    }
  }

  Json Report() {
    Json r;
    WinManager::FillLevelReport(*level, r);
    return r;
  }

  GameObject* shelter = nullptr;
  ZombieObjective* group = nullptr;
  Obstacle* door = nullptr;
  Obstacle* field = nullptr;
  PeasantController* maid = nullptr;
  ZombieController* zombie = nullptr;
};

TEST_F(HouseFallTest, ABatteredHouseFallsAndItsMaidComesOutChasedAndRunsForShelter) {
  ASSERT_EQ(group->peasants.size(), 1u) << "the maid among its children";
  // The slot was built with a null zombie, so this shows that the zombie claimed it during the
  // set-up steps.
  ASSERT_EQ(door->slots[0].zombie.get(), zombie);
  ASSERT_TRUE(zombie->isHitting);
  Step(20);
  EXPECT_FALSE(maid->isFree) << "a held maid waits while the door stands";
  EXPECT_FALSE(zombie->humanTarget) << "and no zombie chases her";

  BatterUntilDown();
  ASSERT_FALSE(door->gameObject()->activeSelf()) << "the blows broke the door";
  Step(2);
  EXPECT_TRUE(maid->isFree);
  EXPECT_EQ(maid->transform()->parent(), nullptr) << "she left the house";
  // The level started with two objectives, the house and the field barricade, so one left means
  // only the house was removed.
  EXPECT_EQ(level->objective.size(), 1u) << "the fallen house left the list";
  EXPECT_TRUE(zombie->humanTarget) << "a free maid within reach draws the zombie off";
  // The guarded house is created without the "NPCHome" tag, which leaves the shelter as the only
  // house she can run to.
  EXPECT_EQ(maid->destination(), shelter->transform()->position());
  Json report = Report();
  EXPECT_EQ(report["maidsFreed"], 1);
  EXPECT_EQ(report["maidsRescued"], 0);
  EXPECT_EQ(report["maidsDead"], 0);
}

TEST_F(HouseFallTest, AHouseWhoseMaidsAllDiedIsClosedToZombies) {
  // The door takes no damage here, so the closing of the house follows from her death alone.
  for (int blow = 0; blow < 3; ++blow) maid->GetDamage();
  Step(2);
  ASSERT_TRUE(maid->dead);
  EXPECT_TRUE(door->isFull);
  EXPECT_TRUE(door->gameObject()->activeSelf()) << "closed, not broken";
  EXPECT_TRUE(group->obstacles.empty());
  EXPECT_EQ(level->objective.size(), 1u);
  Step(2);
  EXPECT_EQ(zombie->obstacle.get(), field) << "the zombie gives the closed house up";
  Json report = Report();
  EXPECT_EQ(report["maidsFreed"], 0);
  EXPECT_EQ(report["maidsDead"], 1);
}

}  // namespace
}  // namespace wb::test
