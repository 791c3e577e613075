// The power-up window of a built level, driven as a player drives it: the
// keyboard's P (or the HUD's POWER button) opens it, clicks go through the
// input path, and the effects are read where the player sees them.
#include <string>

#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "player/ShootArrow.h"
#include "powerups/PowerUpButton.h"
#include "powerups/PowerUpCanvas.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/powerups/PowerUpLevelFixture.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class PowerUpsTest : public PowerUpLevelTest {
 protected:
  // Level_1 built and running, the start shop closed with PLAY.
  void SetUp() override {
    OpenLevel("Level_1");
    ASSERT_TRUE(level->windows.empty());
  }
  PowerUps_Manager& Entry(int i) { return profile->powerUps[static_cast<std::size_t>(i)]; }
  std::size_t Indicators() { return engine.FindObjectsOfType<PowerUpCanvas>().size(); }
  PowerUpButton* Button(int i) {
    if (!manager->windowActive) return nullptr;
    Transform* t = manager->powerUpsWindows->transform()->Find(std::to_string(i));
    return t ? t->gameObject()->GetComponent<PowerUpButton>() : nullptr;
  }
};

TEST_F(PowerUpsTest, NoneOwnedAndEnoughGoldBuysOneUsesItAndTheWindowCloses) {
  profile->gold = 5000;
  Entry(PowerUps::kAmmo).amount = 0;
  Entry(PowerUps::kAmmo).timeLife = 10.9f;  // the arrows ride in timeLife, truncated
  const int price = Entry(PowerUps::kAmmo).price;
  ASSERT_GT(price, 0);
  OpenByKey();
  const int arrows = level->bow->arrows;
  ASSERT_EQ(Button(PowerUps::kAmmo)->face(), PowerUpButton::Face::Money);
  ASSERT_TRUE(driver.Click("2"));
  EXPECT_EQ(profile->gold, 5000 - price);
  EXPECT_EQ(Entry(PowerUps::kAmmo).amount, 0) << "bought one, used one";
  EXPECT_EQ(level->bow->arrows, arrows + 10);
  EXPECT_EQ(Indicators(), 0u) << "the ammunition shows no indicator";
  for (int i = 0; i < 60; ++i) {
    Step();
    EXPECT_NE(Button(PowerUps::kAmmo) ? Button(PowerUps::kAmmo)->face() : PowerUpButton::Face::None,
              PowerUpButton::Face::InUse);
  }
  EXPECT_FALSE(manager->windowActive);
  EXPECT_TRUE(level->windows.empty());
  EXPECT_EQ(Time::timeScale(), 1);
  // The profile saved itself at the end of the purchase's frame.
  EXPECT_EQ(Prefs::GetInt("gold", -1), 5000 - price);
  EXPECT_EQ(Prefs::GetInt("Power_2_amount", -1), 0);
}

TEST_F(PowerUpsTest, TooLittleGoldOpensTheShopAboveAndTheWindowStaysPausedUnderIt) {
  profile->gold = 0;
  Entry(PowerUps::kGravity).amount = 0;
  OpenByKey();
  ASSERT_EQ(Button(PowerUps::kGravity)->face(), PowerUpButton::Face::NoMoney);
  ASSERT_TRUE(driver.Click("3"));
  ASSERT_EQ(level->windows.size(), 2u);
  EXPECT_EQ(level->windows.back()->name(), "ShopOrVideo") << "the shop or a gold video, above the window";
  manager->CloseWindos();  // the exit of the window under the shop
  Step(60);
  EXPECT_EQ(Time::timeScale(), 0) << "CloseWindos does nothing while the shop is above";
  EXPECT_EQ(profile->gold, 0);
  EXPECT_EQ(Entry(PowerUps::kGravity).amount, 0);
  EXPECT_FALSE(Entry(PowerUps::kGravity).inUse);
}

TEST_F(PowerUpsTest, TheExplosiveArrowUsedTwiceTakesOneCountAndItsIndicatorGoesWithTheShot) {
  Entry(PowerUps::kExplosiveArrow).amount = 2;
  OpenByKey();
  ASSERT_TRUE(driver.Click("1"));
  Step(40);
  manager->ExplosiveArrow();  // armed already: nothing
  EXPECT_EQ(Entry(PowerUps::kExplosiveArrow).amount, 1);
  EXPECT_TRUE(manager->explote);
  EXPECT_EQ(Indicators(), 1u);
  EXPECT_EQ(Button(PowerUps::kExplosiveArrow), nullptr) << "the window has closed";
  Step(600);
  EXPECT_EQ(Indicators(), 1u) << "it never fills";
  // A shot: the bow takes the dynamite and disarms.
  InputSystem::Get().InjectMouseButton(0, true, {960, 540});
  Step(20);
  InputSystem::Get().InjectMouseButton(0, false, {960, 540});
  Step(2);
  EXPECT_FALSE(manager->explote);
  EXPECT_EQ(Indicators(), 0u);
}

TEST_F(PowerUpsTest, GravityLiftsTheLivingZombiesForExactlyItsMusic) {
  Entry(PowerUps::kGravity).amount = 1;
  Step(600);  // some zombies are out
  OpenByKey();
  ASSERT_TRUE(driver.Click("3"));
  const float clip = manager->gravityMusic->GetComponent<AudioSource>()->clip->length();
  EXPECT_FLOAT_EQ(Entry(PowerUps::kGravity).timeLife, clip);
  int floating = 0;
  for (const Ref<GameObject>& z : level->totalZombies)
    if (z && z->activeSelf()) floating += z->GetComponent<ZombieController>()->isFloating ? 1 : 0;
  EXPECT_GT(floating, 0);
  EXPECT_TRUE(manager->gravityMusic->GetComponent<AudioSource>()->isPlaying());
  // The indicator runs in game time from the use: it ends in the first frame past the clip.
  float elapsed = 0;
  while (Entry(PowerUps::kGravity).inUse && elapsed < clip + 1) {
    Step();
    elapsed += Time::deltaTime();
  }
  EXPECT_GT(elapsed, clip - 1e-3f);
  EXPECT_LT(elapsed, clip + 1.0f / 60 + 1e-3f);
  EXPECT_FALSE(Entry(PowerUps::kGravity).inUse);
}

TEST_F(PowerUpsTest, AnIndicatorOfFifteenSecondsEndsInTheFirstFramePastFifteen) {
  Entry(PowerUps::kArchers).inUse = true;
  auto* c = GameObject::Create("Indicator")->AddComponent<PowerUpCanvas>();
  c->Init(15, PowerUps::kArchers, nullptr, false);
  Ref<PowerUpCanvas> alive = c;
  float before = 0;
  int frames = 0;
  while (Entry(PowerUps::kArchers).inUse && frames < 2000) {
    before = c->timeIndex;
    Step();
    ++frames;
    if (Entry(PowerUps::kArchers).inUse) {
      EXPECT_LE(c->timeIndex, 15.0f);
    }
  }
  // `c` is destroyed with the frame that ended it: read only what was seen before.
  EXPECT_LE(before, 15.0f);
  EXPECT_GT(before + 1.0f / 60, 15.0f);
  EXPECT_NEAR(frames, 900, 1);
  Step();
  EXPECT_FALSE(alive) << "it removed itself";
}

}  // namespace
}  // namespace wb::test
