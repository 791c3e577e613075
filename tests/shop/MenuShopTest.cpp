// The main menu's shop, played by finger, mouse and controller.
#include "platform/SettingsStore.h"
#include "platform/ads/HeadlessVideoBackend.h"
#include "platform/ads/HouseVideoBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "scenes/ShopObjects.h"
#include "shop/ADManager.h"
#include "shop/ShopManager.h"
#include "shop/TotalGold.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// An item's control is named by its index in profile()->powerUps, so the control "2" belongs to
// Price(2) and Owned(2). The helpers look their values up on each call, and shop() needs the Shop
// window to exist.
class MenuShopTest : public MenuTest {
 protected:
  // Returns void because ASSERT_ macros leave the function they stand in with a plain return.
  void OpenShop(bool finger = false) {
    OpenMenu();
    ASSERT_TRUE(Press("ShopButton", finger));
    ASSERT_EQ(Top(), "Shop");
  }
  ShopManager& shop() { return *Window("Shop")->GetComponent<ShopManager>(); }
  std::string Counter() { return shop().gold->text; }
  int Price(int i) { return profile()->powerUps[static_cast<std::size_t>(i)].price; }
  int Owned(int i) { return profile()->powerUps[static_cast<std::size_t>(i)].amount; }
  float Scroll() { return shop().topScroll->value(); }
};

TEST_F(MenuShopTest, BuyingWithExactlyThePriceLeavesNoGoldAndIsStored) {
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    OpenShop(finger);
    // Gold equal to the price is the lowest sum that still buys; the next test takes one gold less
    // and is refused.
    profile()->gold = Price(2);
    // Read anew in each round, so the check counts one purchase whatever the round before left
    // behind.
    const int owned = Owned(2);
    ASSERT_TRUE(finger ? driver.Tap("2") : driver.Click("2"));
    Step(1);
    EXPECT_EQ(profile()->gold, 0);
    EXPECT_EQ(Owned(2), owned + 1);
    EXPECT_EQ(Prefs::GetInt("gold"), 0) << "saved at the end of the frame";
    EXPECT_NE(Top(), "NotEnoughGold");
    PressEscape();
    Step(24);
  }
}

TEST_F(MenuShopTest, ShortOfGoldOpensItsWindowAndTheFocusComesBackToTheItem) {
  OpenShop();
  // One gold short is the closest refusal. The gold and the amount owned are both checked
  // afterwards, since a refused purchase must change neither.
  profile()->gold = Price(1) - 1;
  const int owned = Owned(1);
  ASSERT_TRUE(Press("1"));
  EXPECT_EQ(Top(), "NotEnoughGold");
  EXPECT_EQ(profile()->gold, Price(1) - 1);
  EXPECT_EQ(Window("NotEnoughGold")->GetComponentInChildren<TotalGold>()->GetComponent<ui::Text>()->text,
            std::to_string(Price(1) - 1))
      << "the window shows the gold there is";
  EXPECT_EQ(Owned(1), owned);
  ASSERT_TRUE(Press("NotEnoughGoldClose"));
  EXPECT_EQ(Top(), "Shop");
  EXPECT_EQ(driver.Focused(), "1");
}

TEST_F(MenuShopTest, TheCounterLandsOnTheExactGoldWithinOneAndAHalfSeconds) {
  OpenShop();
  profile()->gold = 5000;
  Step(1);
  const int price = Price(0);
  ASSERT_TRUE(driver.Click("0"));
  // The loop gives up after 200 frames, so a counter that never lands fails the check below
  // instead of hanging the test. At 60 frames a second, 1.5 s are 90 frames.
  int frames = 0;
  while (Counter() != std::to_string(5000 - price) && frames < 200) Step(1), ++frames;
  EXPECT_LE(frames, 90) << "1.5 s of game time";
  // And it counts: one frame in, it shows neither end.
  profile()->gold = 100;
  Step(2);
  const int shown = std::stoi(Counter());
  // Both bounds are strict: a counter that has not started still shows 5000 - price, and one that
  // jumps shows 100 at once.
  EXPECT_LT(shown, 5000 - price);
  EXPECT_GT(shown, 100);
  Step(90);
  EXPECT_EQ(Counter(), "100");
}

TEST_F(MenuShopTest, TheControllerWalksTheRowAndTheRowGlidesAfterIt) {
  OpenShop();
  EXPECT_EQ(driver.Focused(), "0");
  // Five presses lead from "0" to "5", the last of the six items.
  for (int i = 1; i < 6; ++i) {
    driver.PressKey(KeyCode::RightArrow);
    EXPECT_EQ(driver.Focused(), std::to_string(i));
  }
  driver.PressKey(KeyCode::RightArrow);
  EXPECT_EQ(driver.Focused(), "5") << "the last item has no right neighbour";
  Step(180);
  // Item i of the six rests at scroll i / 5, so item 5 gives 1. Two steps left reach item 3, which
  // gives 0.6.
  EXPECT_NEAR(Scroll(), 1, 0.01) << "the row shows the focused item";
  driver.PressKey(KeyCode::LeftArrow);
  driver.PressKey(KeyCode::LeftArrow);
  Step(180);
  EXPECT_NEAR(Scroll(), 3.0f / 5, 0.01);
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "ShopVideo");
  driver.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(driver.Focused(), "3") << "back to the item it came from";
  driver.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(driver.Focused(), "ShopExit");
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "3");
  // The controller's A buys the focused item.
  profile()->gold = Price(3);
  const int owned = Owned(3);
  auto& input = InputSystem::Get();
  input.InjectControllerAdded(1, "Pad");
  // A press takes two frames, one with the button down and one with it up, and must buy exactly
  // one item.
  input.InjectControllerButton(1, 0, true);
  Step(1);
  input.InjectControllerButton(1, 0, false);
  Step(1);
  EXPECT_EQ(Owned(3), owned + 1);
  EXPECT_EQ(profile()->gold, 0);
}

TEST_F(MenuShopTest, ALongTouchWithoutScrollingTakesTheFocusAway) {
  OpenShop();
  ASSERT_EQ(driver.Focused(), "0");
  Vector2 at;
  ASSERT_TRUE(driver.CentreOf("ShopRow", at));
  auto& input = InputSystem::Get();
  input.InjectTouch(0, TouchPhase::Began, at);
  Step(1);
  // The Began frame and these 19 make 20 frames with the focus still in place. The two Stationary
  // frames that follow take it away.
  for (int f = 0; f < 19; ++f) input.InjectTouch(0, TouchPhase::Stationary, at), Step(1);
  EXPECT_NE(driver.Focused(), "") << "not before 20 frames";
  input.InjectTouch(0, TouchPhase::Stationary, at);
  Step(1);
  input.InjectTouch(0, TouchPhase::Stationary, at);
  Step(1);
  EXPECT_EQ(driver.Focused(), "");
  input.InjectTouch(0, TouchPhase::Ended, at);
  Step(1);
}

TEST_F(MenuShopTest, ALongTouchAfterScrollingFocusesTheItemUnderTheScroll) {
  OpenShop();
  Vector2 at;
  ASSERT_TRUE(driver.CentreOf("ShopRow", at));
  auto& input = InputSystem::Get();
  input.InjectTouch(0, TouchPhase::Began, at);
  Step(1);
  // Drag the row left: later items come under the scroll position.
  for (int f = 0; f < 40; ++f) {
    // 40 frames of 25 bring the finger 1000 to the left in all.
    at.x -= 25;
    input.InjectTouch(0, TouchPhase::Moved, at);
    Step(1);
  }
  // 25 resting frames are more than the 21 after which the test above finds the focus gone.
  for (int f = 0; f < 25; ++f) input.InjectTouch(0, TouchPhase::Stationary, at), Step(1);
  const int under = static_cast<int>(shop().topIndex);
  // The shop opens with the focus on "0", so without this check a row that never moved could pass
  // the comparison below.
  ASSERT_GT(under, 0);
  EXPECT_EQ(driver.Focused(), std::to_string(under));
  input.InjectTouch(0, TouchPhase::Ended, at);
  Step(1);
}

TEST_F(MenuShopTest, TheVideoControlPaysTwoHundredAndTheCounterFollows) {
  auto b = std::make_unique<HeadlessVideoBackend>();
  // Use() takes over the unique_ptr, so this plain pointer is kept to end the video by hand. It is
  // installed before the reward video is requested, so that the request meets this backend.
  HeadlessVideoBackend* backend = b.get();
  RewardedVideo::Get().Use(std::move(b));
  OpenShop();
  if (ADManager::instance) ADManager::instance->RequestRewardVideo();
  Step(40);
  profile()->gold = 10;
  // Longer than the 90 frames a count may take, so the counter can settle on 10 before the reward
  // makes it 10 + 200 = 210.
  Step(100);
  ASSERT_TRUE(Press("ShopVideo"));
  ASSERT_TRUE(backend->showing());
  backend->Finish();
  Step(1);
  EXPECT_EQ(profile()->gold, 210);
  Step(95);
  EXPECT_EQ(Counter(), "210");
}

TEST_F(MenuShopTest, TheHouseVideoPlaysOverTheShopByController) {
  AdsOptions o;
  o.watch = 1;
  InstallHouseVideo(o);
  OpenShop();
  if (ADManager::instance) ADManager::instance->RequestRewardVideo();
  Step(40);
  profile()->gold = 0;
  driver.PressKey(KeyCode::DownArrow);
  ASSERT_EQ(driver.Focused(), "ShopVideo");
  auto& input = InputSystem::Get();
  input.InjectControllerAdded(1, "Pad");
  // The release gets its own frame, so that the next call counts as a new press.
  auto pressA = [&] {
    input.InjectControllerButton(1, 0, true);
    Step(1);
    input.InjectControllerButton(1, 0, false);
    Step(1);
  };
  pressA();
  ASSERT_TRUE(GameObject::Find(HouseVideoBackend::kCardName));
  // The card covers the shop now. If this press still reached ShopVideo below it, adsShown could
  // rise to 2.
  pressA();  // nothing under the card answers
  EXPECT_EQ(ADManager::instance->adsShown, 1);
  // A little over one second passes with the card up. By then the gold is paid and the focus is on
  // the card's close control, so the next press closes it.
  Step(70);
  EXPECT_EQ(profile()->gold, 200);
  EXPECT_EQ(driver.Focused(), HouseVideoBackend::kCloseName);
  pressA();
  Step(2);
  EXPECT_FALSE(GameObject::Find(HouseVideoBackend::kCardName));
  EXPECT_EQ(driver.Focused(), "ShopVideo");
  EXPECT_EQ(Top(), "Shop");
  Step(95);
  EXPECT_EQ(Counter(), "200");
}

}  // namespace
}  // namespace wb::test
