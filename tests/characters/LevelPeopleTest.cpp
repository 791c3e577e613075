#include <gtest/gtest.h>

#include "characters/MaidCanvas.h"
#include "characters/MaidCanvasManager.h"
#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "characters/ZombieController.h"
#include "level/CubicBezier.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class LevelPeopleTest : public EngineTest {
 protected:
  LevelManager* Load(int number) {
    engine.scenes().Register("Level_" + std::to_string(number), [number] { BuildLevelScene(number); });
    engine.scenes().LoadSceneImmediately("Level_" + std::to_string(number));
    return LevelManager::instance;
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
  EXPECT_GE(level->civilians, alive - 1) << "at most a peasant lost on the way";
  EXPECT_EQ(level->Stars, 5);
}

TEST_F(LevelPeopleTest, TheMaidPanelsShowOnlyWhereThreeMaidsPairWithThem) {
  for (int number : {1, 2}) {
    Load(number);
    Step(2);
    auto* panels = FindObjectOfType<MaidCanvasManager>(true);
    ASSERT_TRUE(panels) << number;
    EXPECT_EQ(panels->gameObject()->activeSelf(), number >= 2) << "level " << number;
    if (number < 2) continue;
    for (MaidCanvas* panel : panels->GetComponentsInChildren<MaidCanvas>()) {
      EXPECT_TRUE(panel->maid);
    }
  }
}

}  // namespace
}  // namespace wb::test
