// The people of a real level wear looks from the looks file: one body each,
// a mix of headgear and heights, and the same looks every time the level is
// built. Every part the file names is in the figures' file.
#include <bit>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/PeasantController.h"
#include "characters/ZombieController.h"
#include "platform/GameObject.h"
#include "platform/animation/Figure.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelScene.h"
#include "tests/animation/AnimationTestWorld.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct Worn {
  std::uint32_t parts;
  float scale;
  bool operator==(const Worn&) const = default;
};

class FigureLookTest : public EngineTest {
 protected:
  void Load() {
    engine.scenes().Register("Level_1", [] { BuildLevelScene(1); });
    engine.scenes().LoadSceneImmediately("Level_1");
    Step(2);  // the level fills its pool as it starts
  }
  template <class Who>
  static std::vector<Worn> Looks() {
    std::vector<Worn> out;
    for (Who* w : FindObjectsOfType<Who>(true))
      if (Figure* f = w->template GetComponent<Figure>()) out.push_back({f->body()->parts, f->scale()});
    return out;
  }
};

TEST_F(FigureLookTest, PeopleWearOneBodyEachMixedHeadgearAndHeightsTheSameEveryRun) {
  LogCapture log;
  Load();
  EXPECT_EQ(log.Lines("looks:"), 0) << "every part the looks name is in the figures' file";
  const std::vector<Worn> zombies = Looks<ZombieController>(), villagers = Looks<PeasantController>();
  ASSERT_GE(zombies.size(), 8u);
  ASSERT_GE(villagers.size(), 4u);

  const MeshSkin& skin = *FindObjectOfType<ZombieController>(true)->GetComponent<Figure>()->body()->mesh->skin;
  const std::uint32_t bodies = skin.PartBit("Rags") | skin.PartBit("Stout") | skin.PartBit("Thin");
  std::set<std::uint32_t> zombieLooks;
  float lo = 10, hi = 0;
  for (const Worn& w : zombies) {
    EXPECT_EQ(std::popcount(w.parts & bodies), 1) << "one body, never two at once";
    zombieLooks.insert(w.parts);
    lo = std::min(lo, w.scale);
    hi = std::max(hi, w.scale);
  }
  EXPECT_GE(zombieLooks.size(), 5u);
  EXPECT_GT(hi - lo, 0.03f) << "some taller, some shorter";
  std::set<std::uint32_t> villagerLooks;
  for (const Worn& w : villagers) villagerLooks.insert(w.parts);
  EXPECT_GE(villagerLooks.size(), 3u);

  Load();
  EXPECT_EQ(Looks<ZombieController>(), zombies) << "the same horde the next time";
  EXPECT_EQ(Looks<PeasantController>(), villagers);
}

}  // namespace
}  // namespace wb::test
