// The bull: an arrow angers it, and for its anger it knocks down the zombies
// and free villagers it reaches, never a villager still in a house.
#include <gtest/gtest.h>

#include "characters/BullController.h"
#include "characters/PeasantController.h"
#include "scenes/PowerUpCreatures.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

class BullTest : public ArcheryTest {
 protected:
  template <class Who>
  Who* Plain(const char* name, const Vector3& at, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    return go->AddComponent<Who>();
  }
};

TEST_F(BullTest, AnArrowAngersItAndItStrikesZombiesAndFreeVillagersButNeverOnesInAHouse) {
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  level->zombieAmount = 0;
  engine.BeginBuild();
  GameObject* bullObject = Instantiate(BullTemplate(), {0, 0, 12}, Quat::identity);
  // Side by side with it, in reach of its horns; the one in a house is the nearest.
  auto* zombie = Plain<ZombieController>("Zombie", {1.6f, 0, 12});
  // A maid is held inside her house: its child until the house falls.
  GameObject* house = GameObject::Create("House");
  house->SetTag("NPCHome");
  auto* housed = Plain<PeasantController>("Maid", {0.6f, 0, 12.3f}, house->transform());
  auto* free = Plain<PeasantController>("Peasant", {-1.8f, 0, 12});
  housed->isFree = false;
  free->isFree = true;
  engine.EndBuild();
  level->totalZombies.emplace_back(zombie->gameObject());
  auto* bull = bullObject->GetComponent<BullController>();

  MakeRig({0, 1, 0});
  LookAt({0, 1, 12});
  StepSeconds(1);
  EXPECT_EQ(bull->state, BullController::States::pasive) << "it grazes until hit";
  EXPECT_FALSE(zombie->dead);
  Tap(1);
  StepSeconds(0.5f);
  EXPECT_EQ(bull->state, BullController::States::agresive);
  StepSeconds(1);
  EXPECT_TRUE(zombie->dead);
  EXPECT_TRUE(zombie->bull);
  EXPECT_TRUE(free->dead);
  EXPECT_FALSE(housed->dead) << "a villager in a house is never a victim";
  EXPECT_FALSE(housed->bull);

  StepSeconds(9);  // ten seconds of anger, then home (it never left) and grazing
  EXPECT_EQ(bull->state, BullController::States::pasive);
}

}  // namespace
}  // namespace wb::test
