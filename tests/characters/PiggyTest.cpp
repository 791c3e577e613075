// The pig the level's timer brings: what shooting it pays, and the next one.
#include <vector>

#include <gtest/gtest.h>

#include "characters/Piggy.h"
#include "scenes/PowerUpCreatures.h"
#include "services/RemoteConfigMain.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

struct PigCase {
  const char* name;
  bool remote;     // a remote configuration exists
  int pigReward;   // its value
  int arrows;      // paid by the shot
};

class PiggyTest : public ArcheryTest, public ::testing::WithParamInterface<PigCase> {};

// The level's timer brings the pig 0.5 s in, at its spawn point 12 m out;
// the archer shoots it there.
TEST_P(PiggyTest, AShotPigPaysItsArrowsAndTwiceThatInGoldAndTheTimerStartsAgain) {
  const PigCase& c = GetParam();
  if (c.remote) {
    // The remote values as they stand once the (offline) fetch has ended.
    auto* remote = GameObject::Create("Remote")->AddComponent<RemoteConfigMain>();
    for (int i = 0; i < 120 && !remote->canContinue; ++i) Step();
    ASSERT_TRUE(remote->canContinue);
    remote->pigReward = c.pigReward;
  }
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  level->zombieAmount = 0;
  level->spawnPoints = {SpawnPoint{{0, 0, 12}, Quat::identity}};
  level->pig = PigTemplate();
  level->pig_startTimeToInstantiate = 0.5f;
  level->pig_timeIfPigDeath = 30;
  MakeRig({0, 0.5f, 0});
  level->bow = rig.bow;
  LookAt({0, 0.5f, 12});
  StepSeconds(0.6f);
  std::vector<Piggy*> pigs = engine.FindObjectsOfType<Piggy>();
  ASSERT_EQ(pigs.size(), 1u);
  ASSERT_FALSE(level->pig_instantiate) << "one pig at a time";
  Ref<Piggy> pig = pigs.front();
  Tap(1);
  const int arrows = rig.bow->arrows;
  StepSeconds(0.4f);
  EXPECT_FALSE(pig);
  EXPECT_EQ(rig.bow->arrows - arrows, c.arrows);
  EXPECT_EQ(level->goldAmount, 2 * c.arrows);
  EXPECT_EQ(level->ballons, 0) << "a pig is no balloon";
  EXPECT_EQ(level->zombieDead, 0) << "nor a kill";
  EXPECT_TRUE(level->pig_instantiate) << "the timer runs for the next one";
}

INSTANTIATE_TEST_SUITE_P(Cases, PiggyTest,
                         ::testing::Values(PigCase{"NoRemoteKeepsTen", false, 0, 10},
                                           PigCase{"ARemoteZeroKeepsTen", true, 0, 10},
                                           PigCase{"ARemoteSevenPaysSeven", true, 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
