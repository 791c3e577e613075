// Balloons let go by dying zombies: their colour, their rise and what
// shooting one pays.
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "characters/BallonController.h"
#include "level/KillStreakManager.h"
#include "platform/Random.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/LevelTemplates.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

class BallonTest : public ArcheryTest {
 protected:
  // A level and a zombie 12 m out that carries a balloon.
  void SetUpLevel() {
    level = GameObject::Create("Level")->AddComponent<LevelManager>();
    zombie = Dummy({0, 0, 12});
    auto* z = zombie->GetComponent<ZombieController>();
    z->haveBallon = true;
    z->balloon = ZombieBalloonTemplate();
    level->totalZombies.emplace_back(zombie);
  }
  // Something kills the zombie; its balloon rises for `seconds`.
  BallonController* KillAndLetRise(float seconds) {
    zombie->GetComponent<ZombieController>()->dead = true;
    StepSeconds(seconds);
    std::vector<BallonController*> all = engine.FindObjectsOfType<BallonController>();
    return all.empty() ? nullptr : all.front();
  }
  // The archer, built now, looks at the balloon and shoots once.
  void ShootAt(BallonController* b) {
    Vector3 at = b->transform()->position();
    MakeRig({0, at.y, 0});
    level->bow = rig.bow;
    LookAt(at);
    Step();
    Tap(1);
  }

  LevelManager* level = nullptr;
  GameObject* zombie = nullptr;
};

TEST_F(BallonTest, ADyingZombieLetsGoABalloonThatRisesNoFasterThanItsTopSpeed) {
  SetUpLevel();
  BallonController* b = KillAndLetRise(0.1f);
  ASSERT_NE(b, nullptr);
  float lastY = b->transform()->position().y;
  for (int i = 0; i < 300; ++i) {
    Step();
    const float y = b->transform()->position().y;
    EXPECT_GT(y, lastY - 1e-5f);
    EXPECT_LE((y - lastY) * 60.0f, b->velocity + 1e-3f);
    lastY = y;
  }
  EXPECT_NEAR(b->transform()->localScale().x, 0.6f, 0.05f);
}

// Each colour pays its arrows to the bow and twice that in gold, counts one
// balloon, and the balloon is gone when its pop has sounded.
TEST_F(BallonTest, ShotBalloonsPayTwoFourOrSixArrowsAndTwiceThatInGoldByColour) {
  const std::map<int, Color> colourOf = {{2, {1, 0, 0, 1}}, {4, {0, 0, 1, 1}}, {6, {0, 1, 0, 1}}};
  std::map<int, int> seen;
  engine.scenes().Register("Field", [] {});
  for (std::uint32_t seed = 1; seen.size() < 3 && seed < 40; ++seed) {
    Random::InitState(seed);
    engine.scenes().LoadSceneImmediately("Field");
    SetUpLevel();
    Ref<BallonController> b = KillAndLetRise(1.3f);
    ASSERT_TRUE(b);
    const int goldBefore = level->goldAmount;  // the zombie's own gold
    const Color look = b->ballon->GetComponent<MeshRenderer>()->color;
    ShootAt(b.get());
    const int arrowsBefore = rig.bow->arrows;  // the shot already left the quiver
    StepSeconds(0.5f);
    const int paid = rig.bow->arrows - arrowsBefore;
    ASSERT_TRUE(colourOf.count(paid)) << "seed " << seed << " paid " << paid << " arrows";
    EXPECT_EQ(look, colourOf.at(paid));
    EXPECT_EQ(level->goldAmount - goldBefore, 2 * paid);
    EXPECT_EQ(level->ballons, 1);
    StepSeconds(0.5f);
    EXPECT_FALSE(b) << "gone 0.8 s after the pop";
    seen[paid] += 1;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BallonTest, ABalloonShotTwiceBeforeItGoesPaysOnce) {
  SetUpLevel();
  BallonController* b = KillAndLetRise(1.3f);
  ASSERT_NE(b, nullptr);
  ShootAt(b);
  StepSeconds(0.1f);
  const int gold = level->goldAmount;
  b->Explote();  // a second arrow in the same pop
  EXPECT_EQ(level->goldAmount, gold);
  EXPECT_EQ(level->ballons, 1);
}

// Two kills make a streak; a balloon shot 1.2 s after the second keeps it
// running for two more seconds without lengthening it.
TEST_F(BallonTest, APoppedBalloonKeepsTheStreakWithoutLengtheningIt) {
  auto* streak = GameObject::Create("Streak")->AddComponent<KillStreakManager>();
  SetUpLevel();
  GameObject* second = Dummy({4, 0, 12});
  level->totalZombies.emplace_back(second);
  second->GetComponent<ZombieController>()->dead = true;
  Step();
  BallonController* b = KillAndLetRise(1.3f);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(streak->killStreak, 2);
  ShootAt(b);
  StepSeconds(0.3f);
  ASSERT_EQ(level->ballons, 1);
  const int gold = level->goldAmount;
  StepSeconds(1.0f);  // past the two seconds after the second kill
  EXPECT_EQ(streak->killStreak, 2);
  EXPECT_EQ(level->goldAmount, gold) << "the streak was paid before its time";
  StepSeconds(1.5f);
  EXPECT_EQ(streak->killStreak, 0);
  EXPECT_EQ(level->goldAmount, gold + 20);
}

}  // namespace
}  // namespace wb::test
