// A headless run is the same run every time: the demo scene stepped twice
// with one seed ends in the same world, bit for bit.
#include <gtest/gtest.h>

#include "platform/RunReport.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

std::uint64_t RunDemo(std::uint32_t seed, int frames) {
  Engine engine(HeadlessConfig(seed));
  RegisterGameScenes(engine.scenes());
  EXPECT_TRUE(engine.scenes().LoadSceneImmediately("Demo"));
  engine.StepFrames(frames);
  return HashWorldState(engine);
}

TEST(DeterminismTest, SameSeedSameWorldDifferentSeedDifferentWorld) {
  std::uint64_t a = RunDemo(42, 600);
  EXPECT_EQ(a, RunDemo(42, 600));
  EXPECT_NE(a, RunDemo(43, 600));
  EXPECT_NE(a, RunDemo(42, 599));
}

}  // namespace
}  // namespace wb::test
