// The Range scene is wired: the level knows the bow, a shot straight ahead
// sticks in the backstop, and the board counts what hits it.
#include <gtest/gtest.h>

#include "platform/SceneManager.h"
#include "scenes/GameScenes.h"
#include "player/RangeTarget.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

using RangeSceneTest = ArcheryTest;

TEST_F(RangeSceneTest, AShotStraightAheadSticksInTheBackstop) {
  RegisterGameScenes(engine.scenes());
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Range"));
  Step();
  ASSERT_TRUE(LevelManager::instance);
  ASSERT_TRUE(LevelManager::instance->bow);
  EXPECT_EQ(LevelManager::instance->bow->arrows, 20);
  ASSERT_TRUE(Inputs::instance);
  EXPECT_TRUE(Inputs::instance->testPC);

  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  StepSeconds(0.3f);
  ASSERT_TRUE(arrow);
  ASSERT_TRUE(arrow->transform()->parent());
  EXPECT_EQ(arrow->transform()->parent()->gameObject()->name(), "Backstop");
  EXPECT_EQ(engine.FindObjectOfType<RangeTarget>()->hits, 0);
}

}  // namespace
}  // namespace wb::test
