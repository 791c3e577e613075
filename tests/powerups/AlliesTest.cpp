// The three allies in a built level, each brought in through the power-up
// window as a player does (P, then a click on its button), and judged by what
// happens to the zombies.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiTestDriver.h"
#include "player/ArrowPower.h"
#include "powerups/ArcherPowerUp.h"
#include "powerups/DancerPowerUp.h"
#include "powerups/NinjaPowerUp.h"
#include "powerups/PowerUpCanvas.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/powerups/PowerUpLevelFixture.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class AlliesTest : public PowerUpLevelTest {
 protected:
  // Level_3 running with its start shop closed and a quick release of
  // zombies; the player never shoots.
  void SetUp() override {
    OpenLevel("Level_3");
    level->zombieSpawnRate = level->minSpawnRate = 30;
  }
  // P, wait for the pause, click the button of power-up i; the window closes.
  void Use(int i) {
    profile->powerUps[static_cast<std::size_t>(i)].amount = 1;
    OpenByKey();
    ASSERT_TRUE(driver.Click(std::to_string(i)));
    Step(40);
    ASSERT_EQ(Time::timeScale(), 1);
  }
  int Active() {
    int n = 0;
    for (const Ref<GameObject>& z : level->totalZombies) n += z && z->activeSelf() ? 1 : 0;
    return n;
  }
  std::vector<ArcherPowerUp*> Archers() { return engine.FindObjectsOfType<ArcherPowerUp>(true); }
  // Every zombie killed as the player's arrow kills one, released or not, so the level is won.
  void WinTheLevel() {
    level->zombieSpawnRate = level->minSpawnRate = 1;
    for (int f = 0; f < 4000 && !level->win; ++f) {
      for (const Ref<GameObject>& z : level->totalZombies)
        if (z && z->activeSelf())
          if (auto* zc = z->GetComponent<ZombieController>(); !zc->dead) zc->Dead(false);
      Step();
    }
    ASSERT_TRUE(level->win);
  }
};

TEST_F(AlliesTest, TheNinjaCutsDownZombiesOneByOneAndBackflipsAwayWhenItsTimeIsUp) {
  Step(300);
  ASSERT_GT(Active(), 0);
  profile->powerUps[PowerUps::kNinja].timeLife = 8;
  Use(PowerUps::kNinja);
  auto* ninja = FindObjectOfType<NinjaPowerUp>();
  ASSERT_TRUE(ninja);
  Ref<NinjaPowerUp> alive = ninja;
  EXPECT_EQ(profile->powerUps[PowerUps::kNinja].amount, 0);
  EXPECT_TRUE(profile->powerUps[PowerUps::kNinja].inUse);
  const int before = level->zombieDead;
  for (int f = 0; f < 60 * 10 && alive; ++f) Step();
  EXPECT_GE(level->zombieDead - before, 3) << "about one kill per leap";
  EXPECT_FALSE(alive) << "gone after its backflip";
  EXPECT_FALSE(profile->powerUps[PowerUps::kNinja].inUse);
}

TEST_F(AlliesTest, ANinjaWhoseTargetDiesMidLeapStillLandsTheStrokeOnIt) {
  Step(300);
  Use(PowerUps::kNinja);
  auto* ninja = FindObjectOfType<NinjaPowerUp>();
  ASSERT_TRUE(ninja);
  // Wait for the leap: the pause after the choice is over, the stroke not begun.
  for (int f = 0; f < 600 && !(ninja->target && ninja->attackIndex >= ninja->attackRate); ++f) Step();
  ASSERT_TRUE(ninja->target);
  ASSERT_FALSE(ninja->isAttacking);
  Ref<GameObject> victim = ninja->target;
  victim->GetComponent<ZombieController>()->Dead(false);  // the player's arrow got there first
  bool struck = false;
  for (int f = 0; f < 300 && ninja->target.get() == victim.get(); ++f) {
    Step();
    struck = struck || ninja->isAttacking;
  }
  EXPECT_TRUE(struck) << "the leap went on to the stroke";
  EXPECT_NE(ninja->target.get(), victim.get()) << "then the next victim";
}

TEST_F(AlliesTest, ArchersAppearShootArrowsAsFastAsTheirTargetIsFarAndKill) {
  Step(400);
  std::vector<ArcherPowerUp*> row = Archers();
  ASSERT_EQ(row.size(), 4u);
  for (ArcherPowerUp* a : row) EXPECT_FALSE(a->gameObject()->activeSelf()) << "hidden until used";
  Use(PowerUps::kArchers);
  // 1.2 s after the use they stand and aim; then every released arrow's speed is its target's distance x velocity.
  const int before = level->zombieDead;
  std::vector<float> ratios;
  for (int f = 0; f < 60 * 8; ++f) {
    std::vector<std::pair<ArcherPowerUp*, Ref<GameObject>>> held;
    for (ArcherPowerUp* a : row) held.emplace_back(a, a->actualArrow);
    Step();
    for (auto& [a, arrow] : held) {
      if (!arrow || a->actualArrow || !a->target) continue;
      const float d = Vec3::Distance(a->target->transform()->position(), a->transform()->position());
      ratios.push_back(glm::length(arrow->GetComponent<Rigidbody>()->velocity()) / d);
    }
  }
  ASSERT_GE(ratios.size(), 4u);
  for (float r : ratios) EXPECT_NEAR(r, row.front()->arrowVelocity / 10, 0.15f);
  EXPECT_GT(level->zombieDead - before, 2) << "their arrows kill";
}

TEST_F(AlliesTest, AnArcherWithoutATargetKeepsItsArrowInHand) {
  Use(PowerUps::kArchers);  // no zombie out yet
  level->zombieSpawnRate = level->minSpawnRate = 1e9f;
  for (const Ref<GameObject>& z : level->totalZombies) z->SetActive(false);
  Step(240);
  ArcherPowerUp* a = Archers().front();
  ASSERT_EQ(a->state, ArcherPowerUp::State::Shoot);
  EXPECT_FALSE(a->target);
  a->Recharge();
  Ref<GameObject> arrow = a->actualArrow;
  ASSERT_TRUE(arrow);
  a->Shoot();
  EXPECT_EQ(a->actualArrow.get(), arrow.get()) << "a release without a target does nothing";
  EXPECT_TRUE(arrow->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(AlliesTest, TheDancerDrawsEveryZombieEvenTheUnreleasedKillsThoseWhoReachHerAndEndsWithHerMusic) {
  Step(60 * 40);  // a crowd in the field
  Use(PowerUps::kTheBeauty);
  GameObject* dancer = manager->theBeauty;
  ASSERT_TRUE(dancer && dancer->activeSelf());
  const float clip = profile->powerUps[PowerUps::kTheBeauty].sound->length();
  for (const Ref<GameObject>& z : level->totalZombies) EXPECT_TRUE(z->GetComponent<ZombieController>()->theBeauty);
  EXPECT_EQ(level->musicSouurce->clip, profile->powerUps[PowerUps::kTheBeauty].sound) << "her music plays";
  const int before = level->zombieDead;
  float elapsed = 40.0f / 60;  // the window's close since the use
  while (dancer->activeSelf() && elapsed < clip + 1) {
    Step();
    elapsed += Time::deltaTime();
  }
  EXPECT_NEAR(elapsed, clip, 2.0f / 60);
  EXPECT_GT(level->zombieDead - before, 0) << "those who reach her die";
  for (const Ref<GameObject>& z : level->totalZombies) EXPECT_FALSE(z->GetComponent<ZombieController>()->theBeauty);
  Step(30);
  EXPECT_EQ(level->musicSouurce->clip, manager->savedClip) << "the level's music is back";
  EXPECT_EQ(level->musicTension->clip, manager->savedTension);
}

// A rewarded video that pays the power-up while its ally is still out: the
// manager takes nothing and leaves the ally as it is.
TEST_F(AlliesTest, TheDancerAndTheArchersRefuseASecondUseWhileTheyAreOut) {
  for (int power : {PowerUps::kTheBeauty, PowerUps::kArchers}) {
    SCOPED_TRACE(power);
    Use(power);
    PowerUps_Manager& entry = profile->powerUps[static_cast<std::size_t>(power)];
    entry.amount = 1;
    const std::size_t effects = engine.FindObjectsOfType<PowerUpCanvas>().size();
    manager->ActivatePowerup(power);
    Step(40);
    EXPECT_EQ(entry.amount, 1) << "no count taken";
    EXPECT_EQ(engine.FindObjectsOfType<PowerUpCanvas>().size(), effects) << "no second indicator";
  }
}

TEST_F(AlliesTest, AWinSendsTheNinjaAndTheArchersAwayAndLeavesTheDancerToHerMusic) {
  Step(300);
  Use(PowerUps::kNinja);
  Use(PowerUps::kArchers);
  Use(PowerUps::kTheBeauty);
  Ref<NinjaPowerUp> ninja = FindObjectOfType<NinjaPowerUp>();
  ASSERT_TRUE(ninja);
  WinTheLevel();
  Step();
  for (ArcherPowerUp* a : Archers()) EXPECT_FALSE(a->gameObject()->activeSelf()) << "exploded away at once";
  Step(120);
  EXPECT_FALSE(ninja) << "backflipped away";
  EXPECT_TRUE(manager->theBeauty->activeSelf()) << "she dances on";
  Step(60 * 15);
  EXPECT_FALSE(manager->theBeauty->activeSelf()) << "until her music ends";
  EXPECT_EQ(level->musicSouurce->clip, manager->savedClip);
  EXPECT_FALSE(level->musicSouurce->isPlaying()) << "the level's music does not come back over the win";
  EXPECT_FALSE(level->musicTension->isPlaying());
}

}  // namespace
}  // namespace wb::test
