// A level played by the bot is the same run every time: the same seed ends
// in the same world, bit for bit, and another seed in another; the frame's
// work spread over four threads ends in that same world.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/RunReport.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct LevelRun {
  std::uint64_t hash = 0;
  int shots = 0, zombieDead = 0;
};

// As --scene Level_2 --autoplay does: the level first, then the bot.
LevelRun PlayLevel(std::uint32_t seed, int frames, int threads = 1) {
  EngineConfig config = HeadlessConfig(seed);
  config.threads = threads;
  Engine engine(config);
  RegisterGameScenes(engine.scenes());
  EXPECT_TRUE(engine.scenes().LoadSceneImmediately("Level_2"));
  Autoplay* bot = Autoplay::Install();
  engine.StepFrames(frames);
  LevelRun run;
  run.hash = HashWorldState(engine);
  run.shots = bot->shots;
  if (LevelManager* level = LevelManager::instance) run.zombieDead = level->zombieDead;
  return run;
}

TEST(LevelDeterminismTest, TheBotsLevelRunRepeatsWithItsSeedAndDiffersWithAnother) {
  constexpr int kFrames = 2400;  // forty seconds: zombies out, shots fired, kills made
  LevelRun a = PlayLevel(7, kFrames);
  ASSERT_GT(a.shots, 0);
  ASSERT_GT(a.zombieDead, 0);
  LevelRun again = PlayLevel(7, kFrames);
  EXPECT_EQ(a.hash, again.hash);
  EXPECT_EQ(a.shots, again.shots);
  EXPECT_NE(a.hash, PlayLevel(8, kFrames).hash);
}

TEST(LevelDeterminismTest, FourThreadsPlayTheSameRunAsOne) {
  constexpr int kFrames = 2400;
  const LevelRun one = PlayLevel(7, kFrames, 1);
  const LevelRun four = PlayLevel(7, kFrames, 4);
  ASSERT_GT(one.zombieDead, 0);
  EXPECT_EQ(one.hash, four.hash);
  EXPECT_EQ(one.shots, four.shots);
}

}  // namespace
}  // namespace wb::test
