/*
 * Loads whole levels by number and steps them frame by frame to check villagers, maids, their
 * panels, markers and the win. Each test lets a few frames pass, forces an event by writing a
 * field or calling the damage or death code directly, then steps again before it reads the
 * outcome. The tests share only the two helpers of the fixture, which load a level and wait for a
 * condition.
 */
#include <functional>

#include <gtest/gtest.h>

#include "characters/MaidCanvas.h"
#include "characters/MaidCanvasManager.h"
#include "characters/PeasantController.h"
#include "characters/Obstacle.h"
#include "characters/Princes.h"
#include "characters/RagdollController.h"
#include "characters/ZombieObjective.h"
#include "common/ArrowFollow.h"
#include "common/GoldReward.h"
#include "characters/ZombieController.h"
#include "level/CubicBezier.h"
#include "platform/physics/Rigidbody.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class LevelPeopleTest : public EngineTest {
 protected:
  // The builder captures the number by value, so it doesn't depend on this call's parameter. The
  // result is the level manager's static instance, read right after the load.
  LevelManager* Load(int number) {
    engine.scenes().Register("Level_" + std::to_string(number), [number] { BuildLevelScene(number); });
    engine.scenes().LoadSceneImmediately("Level_" + std::to_string(number));
    return LevelManager::instance;
  }
  // The condition is asked only after a frame has run, so success gives 1 or more: true after the
  // third frame returns 3. Running out of frames gives -1, which is why callers demand a result
  // above 0.
  int StepUntil(const std::function<bool()>& done, int limit = 3000) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }
};

TEST_F(LevelPeopleTest, PeasantsRunForDoorstepsAndEveryOneLeftCountsAtTheWin) {
  LevelManager* level = Load(9);
  ASSERT_TRUE(level);
  Step(2);
  ASSERT_TRUE(FindObjectOfType<Princes>());
  std::vector<PeasantController*> people = FindObjectsOfType<PeasantController>();
  int maids = 0;
  for (PeasantController* p : people) {
    ASSERT_TRUE(p->target) << "every villager has a house";
    EXPECT_EQ(p->target->name(), "Doorstep");
    maids += p->isMaid ? 1 : 0;
  }
  EXPECT_EQ(maids, 3) << "one maid in each guarded house";
  ASSERT_TRUE(MaidCanvasManager::instance);
  EXPECT_EQ(MaidCanvasManager::instance->maids.size(), 3u);

  // Every zombie dead: the win camera flies and the villagers still in play count.
  const int alive = static_cast<int>(FindObjectsOfType<PeasantController>().size()) + level->civilians;
  // Each zombie is switched on before it is marked dead, so those still inactive take part in the
  // win as well.
  for (const auto& z : level->totalZombies) {
    z->SetActive(true);
    z->GetComponent<ZombieController>()->dead = true;
  }
  Step(30);
  EXPECT_TRUE(level->win);
  auto* flight = FindObjectOfType<CubicBezier>(true);
  ASSERT_TRUE(flight);
  EXPECT_TRUE(flight->canStart);
  EXPECT_GT(flight->dstTravelled, 0);
  // The earlier sum joins villagers in play with those already counted: 7 and 2 make 9, so 8
  // passes here and 7 fails.
  EXPECT_GE(level->civilians, alive - 1) << "at most a peasant lost on the way";
  EXPECT_EQ(level->Stars, 5);
}

TEST_F(LevelPeopleTest, TheMaidPanelsShowOnlyWhereThreeMaidsPairWithThem) {
  for (int number : {1, 2}) {
    Load(number);
    Step(2);
    // The search includes inactive objects, since level 1 must have the panels yet keep them
    // switched off.
    auto* panels = FindObjectOfType<MaidCanvasManager>(true);
    ASSERT_TRUE(panels) << number;
    EXPECT_EQ(panels->gameObject()->activeSelf(), number >= 2) << "level " << number;
    if (number < 2) continue;
    for (MaidCanvas* panel : panels->GetComponentsInChildren<MaidCanvas>()) {
      EXPECT_TRUE(panel->maid);
    }
  }
}

TEST_F(LevelPeopleTest, AMaidLeavesOnlyWhenHerDoorFallsAndHerPanelFollowsTheDoor) {
  Load(2);
  Step(2);
  auto* panels = FindObjectOfType<MaidCanvasManager>(true);
  ASSERT_TRUE(panels);
  MaidCanvas* panel = panels->GetComponentsInChildren<MaidCanvas>().front();
  Step();
  PeasantController* maid = panel->maid;
  // Looked up while she is still a child of the house; once the door falls she has no parent to
  // search from.
  auto* house = maid->GetComponentInParent<ZombieObjective>();
  ASSERT_TRUE(house);
  ASSERT_EQ(house->obstacles.size(), 2u) << "a barricade, then the door";
  Obstacle* barricade = house->obstacles[0];
  Obstacle* door = house->obstacles[1];
  // The cast drops any fraction and the 10 more than makes up for it: a maximum of 100.5 gives a
  // blow of 110. The frames after it let the damage take effect before anything is checked.
  auto batter = [&](Obstacle* o) {
    o->GetDamage(static_cast<int>(o->maxHealth) + 10);  // what a zombie's blows add up to
    Step(120);
  };

  batter(barricade);
  EXPECT_FALSE(barricade->gameObject()->activeSelf());
  EXPECT_FALSE(maid->isFree) << "the door still holds her";
  EXPECT_EQ(panel->state, MaidCanvas::STATES::OBSTACLE);
  EXPECT_EQ(panel->container.get(), door) << "the panel's bar follows the door";
  ASSERT_TRUE(panel->savedMark);
  EXPECT_FALSE(panel->savedMark->activeSelf()) << "no star while she is held";

  batter(door);
  EXPECT_TRUE(maid->isFree);
  // Both states pass, because she may already have reached safety within the frames that followed
  // the blow.
  EXPECT_TRUE(panel->state == MaidCanvas::STATES::FREE || panel->state == MaidCanvas::STATES::SAVED);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy()) << "her panel stays up to show her hearts, then SAVED";
  EXPECT_EQ(maid->transform()->parent(), nullptr) << "she left the house";
  // Her run gets 3600 frames, more than the default limit of 3000.
  ASSERT_GT(StepUntil([&] { return panel->state == MaidCanvas::STATES::SAVED; }, 60 * 60), 0);
  Step();
  EXPECT_TRUE(panel->savedMark->activeInHierarchy()) << "saved reads by a star, not by a tint alone";
  EXPECT_FALSE(panel->portrait->activeSelf());
}

TEST_F(LevelPeopleTest, AKilledZombieShowsItsGoldAndItsMinimapMarkerGoes) {
  LevelManager* level = Load(2);
  level->CloseWindow();  // the start shop
  ASSERT_GT(StepUntil([&] { return level->zombieIndex >= 1; }), 0);
  Step(30);
  GameObject* z = level->zombiePool[0];
  auto* zombie = z->GetComponent<ZombieController>();
  EXPECT_TRUE(zombie->foot);
  // Searches the live markers afresh at each call, so the same check serves before and after the
  // kill.
  auto follows = [&] {
    for (ArrowFollow* m : FindObjectsOfType<ArrowFollow>())
      if (m->target.get() == z) return true;
    return false;
  };
  ASSERT_TRUE(follows()) << "a minimap marker over the zombie";
  ASSERT_TRUE(GameObject::FindWithTag("Minimap"));

  // What an arrow in the chest does: the gold, then the strike.
  zombie->Dead(false);
  auto* ragdoll = z->GetComponentInChildren<RagdollController>();
  ragdoll->ActivateRagdoll(Vector3(0, 0, 25), ragdoll->ragdoll.front());
  Step();
  std::vector<GoldReward*> texts = FindObjectsOfType<GoldReward>();
  ASSERT_EQ(texts.size(), 1u) << "a gold text over the kill";
  EXPECT_EQ(texts.front()->goldAmount, static_cast<float>(zombie->goldReward));
  EXPECT_GT(level->goldAmount, 0);
  EXPECT_FALSE(follows()) << "the marker went with the zombie";

  // A villager's marker goes the same way when zombie blows kill her.
  PeasantController* villager = FindObjectOfType<PeasantController>();
  ASSERT_TRUE(villager);
  auto marked = [&] {
    for (ArrowFollow* m : FindObjectsOfType<ArrowFollow>())
      if (m->target.get() == villager->gameObject()) return true;
    return false;
  };
  // Without a marker seen first, its absence at the end would prove nothing.
  ASSERT_TRUE(marked());
  for (int blow = 0; blow < 3; ++blow) villager->GetDamage();
  Step(2);
  EXPECT_TRUE(villager->dead);
  EXPECT_FALSE(marked());
}

}  // namespace
}  // namespace wb::test
