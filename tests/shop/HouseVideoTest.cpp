// The local house video, as a player meets it: a card over everything with a
// countdown, a close control only once it has paid, reached by finger, mouse
// or controller.
#include "platform/ads/HouseVideoBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/ShopObjects.h"
#include "scenes/ScreenParts.h"
#include "tests/shop/AdFixture.h"

namespace wb::test {
namespace {

// Reuses the ad fixture's profile and controller but puts the real house card in place of the
// headless backend. Watch is therefore not used here: the reward comes from letting the card's own
// countdown run.
class HouseVideoTest : public AdTest {
 protected:
  HouseVideoTest() : driver(engine) {
    AdsOptions o;
    // Two seconds of watching, which is 120 frames and the number shown in the first countdown
    // text.
    o.watch = 2;
    InstallHouseVideo(o);
    house = dynamic_cast<HouseVideoBackend*>(&video().backend());
    // A button of the game under the card.
    ui::RectTransform* canvas = screen::MakeCanvas("GameCanvas");
    // The button fills the whole 1920 by 1080 canvas, so any touch the card lets through would be
    // counted.
    under = screen::MakeButton(canvas->transform(), "UnderButton", "UNDER", {0, 0}, {1920, 1080}, [this] { ++underPresses; });
    // Selected beforehand so that a test can see the focus return to it after the card closes.
    ui::EventSystem::current().SetSelectedGameObject(under->gameObject());
    // The load is asked for again because the controller was started while the headless backend
    // was still in place.
    ads().RequestRewardVideo();
    Step(kLoadFrames);
    profile().gold = 0;
  }
  // Gives null while no close control exists, so callers test the pointer before asking whether it
  // is active.
  GameObject* Close() { return GameObject::Find(HouseVideoBackend::kCloseName); }

  ui::UiTestDriver driver;
  HouseVideoBackend* house = nullptr;
  ui::Button* under = nullptr;
  int underPresses = 0;
};

TEST_F(HouseVideoTest, CountsDownThenPaysAndClosesByFinger) {
  ASSERT_TRUE(house && video().IsLoaded());
  ads().Display_Reward_Video("MainMenu");
  Step(1);
  EXPECT_EQ(driver.TextOf("Countdown"), "Reward in 2 s");
  EXPECT_FALSE(Close() && Close()->activeInHierarchy()) << "not skippable before the countdown ends";
  driver.Tap("UnderButton");
  EXPECT_EQ(underPresses, 0) << "the card takes every touch";
  Step(60);
  EXPECT_EQ(driver.TextOf("Countdown"), "Reward in 1 s");
  EXPECT_EQ(profile().gold, 0);
  Step(60);
  // The gold arrives before the close is pressed. It must still be 200 afterwards, so closing does
  // not pay a second time.
  EXPECT_EQ(profile().gold, 200) << "paid when the countdown ends";
  ASSERT_TRUE(Close() && Close()->activeInHierarchy());
  EXPECT_EQ(driver.Focused(), HouseVideoBackend::kCloseName);
  EXPECT_TRUE(driver.Tap(HouseVideoBackend::kCloseName));
  Step(2);
  EXPECT_FALSE(house->cardObject());
  EXPECT_EQ(profile().gold, 200);
  EXPECT_EQ(driver.Focused(), "UnderButton") << "the focus goes back where it was";
  EXPECT_EQ(underPresses, 0);
  EXPECT_EQ(ads().adsRewarded, 1);
  Step(kLoadFrames);
  EXPECT_TRUE(video().IsLoaded()) << "the next video is ready";
}

TEST_F(HouseVideoTest, TheControllerCannotPressAnythingUntilTheCloseShows) {
  auto& input = InputSystem::Get();
  input.InjectControllerAdded(1, "Pad");
  ads().Display_Reward_Video("MainMenu");
  Step(1);
  EXPECT_EQ(driver.Focused(), "Backdrop") << "the card holds the focus";
  // The press and the release each get their own frame. With the focus on the backdrop, the press
  // must not reach the game's button, which had the focus before the card opened.
  input.InjectControllerButton(1, 0, true);  // A
  Step(1);
  input.InjectControllerButton(1, 0, false);
  Step(1);
  EXPECT_EQ(underPresses, 0);
  Step(2 * 60);
  EXPECT_EQ(driver.Focused(), HouseVideoBackend::kCloseName);
  input.InjectControllerButton(1, 0, true);
  Step(1);
  input.InjectControllerButton(1, 0, false);
  Step(2);
  EXPECT_FALSE(house->cardObject());
  EXPECT_EQ(profile().gold, 200);
}

TEST_F(HouseVideoTest, TheCardSpeaksTheProfilesLanguage) {
  // The language is changed before the video is shown, and the card must build its texts from that
  // value.
  profile().EN = false;
  ads().Display_Reward_Video("MainMenu");
  Step(1);
  EXPECT_EQ(driver.TextOf("Countdown"), "Recompensa en 2 s");
  EXPECT_EQ(driver.TextOf("Title"), "MINIJUEGOS");
}

}  // namespace
}  // namespace wb::test
