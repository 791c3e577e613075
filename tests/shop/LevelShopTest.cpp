// The level's start shop and the videos that pay into a running level.
#include "level/LevelManager.h"
#include "platform/ads/HeadlessVideoBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "player/ShootArrow.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "shop/ADManager.h"
#include "shop/ShopManager.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Loads the complete first level, so each test begins with the start shop open as the last window
// in the level's list. level and profile are plain pointers to objects of the loaded scene.
class LevelShopTest : public EngineTest {
 protected:
  void SetUp() override {
    auto b = std::make_unique<HeadlessVideoBackend>();
    backend = b.get();
    // Installed before the scene loads, so that the level's video controller asks this backend for
    // its first video.
    RewardedVideo::Get().Use(std::move(b));
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately("Level_1");
    level = LevelManager::instance;
    profile = Game_Manager::instance;
    ASSERT_TRUE(level && profile && ADManager::instance);
    // 40 frames leave time for the start shop to open. The check on the list comes first because
    // back() on an empty one is undefined.
    Step(40);
    ASSERT_FALSE(level->windows.empty());
    ASSERT_EQ(level->windows.back()->name(), "Shop");
  }
  ShopManager& shop() { return *level->shoop->GetComponent<ShopManager>(); }
  PowerUps_Manager& Entry(int i) { return profile->powerUps[static_cast<std::size_t>(i)]; }

  ui::UiTestDriver driver{engine};
  HeadlessVideoBackend* backend = nullptr;
  LevelManager* level = nullptr;
  Game_Manager* profile = nullptr;
};

TEST_F(LevelShopTest, AnUnaffordableItemDoesNothingAtAll) {
  // One coin short is the closest case to affordable, so a comparison that is off by one would
  // show here.
  profile->gold = Entry(1).price - 1;
  const int owned = Entry(1).amount;
  const std::size_t windows = level->windows.size();
  ASSERT_TRUE(driver.Click("1"));
  Step(30);
  EXPECT_EQ(profile->gold, Entry(1).price - 1);
  EXPECT_EQ(Entry(1).amount, owned);
  EXPECT_EQ(level->windows.size(), windows) << "no window opens in a level";
  EXPECT_FALSE(GameObject::Find("NotEnoughGold"));
}

TEST_F(LevelShopTest, AnItemBoughtByFingerTakesThePriceAndTheCounterFollowsAtOnce) {
  // With the price plus 7 in hand, exactly 7 must remain.
  profile->gold = Entry(2).price + 7;
  const int owned = Entry(2).amount;
  ASSERT_TRUE(driver.Tap("2"));
  EXPECT_EQ(profile->gold, 7);
  EXPECT_EQ(Entry(2).amount, owned + 1);
  // After one frame the counter already shows the final amount, where a counting animation would
  // still be on its way.
  Step(1);
  EXPECT_EQ(shop().gold->text, "7") << "outside the menu the counter does not count";
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  EXPECT_TRUE(level->windows.empty()) << "PLAY closes the start shop";
}

TEST_F(LevelShopTest, APowerUpVideoIsUsedAtOnceInTheLevel) {
  // The start shop is closed first, so the power-up is used in a level that is running.
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  ASSERT_TRUE(RewardedVideo::Get().IsLoaded());
  // Starting from 0 makes both steps count: the video raises the amount to 1 and the use lowers it
  // to 0 again.
  Entry(PowerUps::kAmmo).amount = 0;
  ShootArrow* bow = engine.FindObjectOfType<ShootArrow>();
  ASSERT_TRUE(bow);
  const int arrows = bow->arrows;
  ADManager::instance->RewardPower(PowerUps::kAmmo);
  backend->Finish();
  Step(2);
  EXPECT_EQ(Entry(PowerUps::kAmmo).amount, 0) << "one in by the video, one out by the use";
  // For ammunition, timeLife is the number of arrows added and not a duration. It is cast because
  // arrows are counted in whole numbers.
  EXPECT_EQ(bow->arrows, arrows + static_cast<int>(Entry(PowerUps::kAmmo).timeLife));
}

TEST_F(LevelShopTest, TheGoldVideoFromTheShopPaysIntoTheLevel) {
  profile->gold = 0;
  // The video is started from the open shop, so the gold must reach both the profile and the
  // counter on screen.
  ASSERT_TRUE(driver.Click("ShopVideo"));
  ASSERT_TRUE(backend->showing());
  backend->Finish();
  Step(1);
  EXPECT_EQ(profile->gold, 200);
  EXPECT_EQ(shop().gold->text, "200");
}

}  // namespace
}  // namespace wb::test
