// The level's start shop and the videos that pay into a running level.
#include "level/LevelManager.h"
#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "powerups/PowerUpCanvas.h"
#include "platform/ads/HeadlessVideoBackend.h"
#include "platform/ads/HouseVideoBackend.h"
#include "scenes/ShopObjects.h"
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

// Plays Level_1 through its start shop, its power-up window and the videos offered in both, by
// click, tap, key and controller. SetUp hands a HeadlessVideoBackend to RewardedVideo before the
// level loads. From then on a test starts a video through the game, ends it with Finish or Abandon
// on the backend, and steps frames so that the result reaches the profile and the windows. A test
// begins with the start shop on top; OpenPowerUps goes on from there. The raw pointers hold for
// one load, and StartLevel reads them again.
class LevelShopTest : public EngineTest {
 protected:
  void SetUp() override {
    auto b = std::make_unique<HeadlessVideoBackend>();
    // Taken before the move: RewardedVideo owns the backend from the next line on, and this
    // pointer only drives it.
    backend = b.get();
    RewardedVideo::Get().Use(std::move(b));
    RegisterGameScenes(engine.scenes());
    StartLevel();
  }
  // The rewarded-video controller lives on across the loads.
  void StartLevel() {
    engine.scenes().LoadSceneImmediately("Level_1");
    level = LevelManager::instance;
    profile = Game_Manager::instance;
    ASSERT_TRUE(level && profile && ADManager::instance);
    // 40 frames are two thirds of a second, time for the start shop to open.
    Step(40);
    ASSERT_FALSE(level->windows.empty());
    ASSERT_EQ(level->windows.back()->name(), "Shop");
  }
  ShopManager& shop() { return *level->shoop->GetComponent<ShopManager>(); }
  // PLAY closes the start shop, a video loads, P opens the power-up window
  // and the level stops once it has grown.
  void OpenPowerUps() {
    // The order matters: the start shop has to be closed before P is pressed. The ASSERT_ macros
    // also need this helper to return void.
    ASSERT_TRUE(driver.Click("ShopClose"));
    Step(40);
    ASSERT_TRUE(RewardedVideo::Get().IsLoaded());
    driver.PressKey(KeyCode::P);
    // The cap of 120 frames is two seconds; a level that never stops fails the check on the time
    // scale below instead of hanging the run.
    for (int i = 0; i < 120 && Time::timeScale() != 0; ++i) Step();
    ASSERT_TRUE(PowerUps::instance->windowActive);
    ASSERT_EQ(Time::timeScale(), 0);
  }
  // An object that is not found counts as not shown, the same as an inactive one.
  bool Shown(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  std::size_t Indicators() { return engine.FindObjectsOfType<PowerUpCanvas>().size(); }
  PowerUps_Manager& Entry(int i) { return profile->powerUps[static_cast<std::size_t>(i)]; }

  ui::UiTestDriver driver{engine};
  HeadlessVideoBackend* backend = nullptr;
  LevelManager* level = nullptr;
  Game_Manager* profile = nullptr;
};

TEST_F(LevelShopTest, AnUnaffordableItemDoesNothingAtAll) {
  // One coin short is the nearest amount that must still be refused.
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
  // Price plus 7 leaves 7 whatever the item costs, so a new price does not break the test.
  profile->gold = Entry(2).price + 7;
  const int owned = Entry(2).amount;
  ASSERT_TRUE(driver.Tap("2"));
  EXPECT_EQ(profile->gold, 7);
  EXPECT_EQ(Entry(2).amount, owned + 1);
  // The profile's gold has changed by now, but the counter's text needs a frame to catch up.
  Step(1);
  EXPECT_EQ(shop().gold->text, "7") << "outside the menu the counter does not count";
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  EXPECT_TRUE(level->windows.empty()) << "PLAY closes the start shop";
}

TEST_F(LevelShopTest, APowerUpVideoIsUsedAtOnceInTheLevel) {
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  ASSERT_TRUE(RewardedVideo::Get().IsLoaded());
  // Starting from none makes both halves visible: a reward paid but not used would leave 1 here.
  Entry(PowerUps::kAmmo).amount = 0;
  ShootArrow* bow = engine.FindObjectOfType<ShootArrow>();
  ASSERT_TRUE(bow);
  const int arrows = bow->arrows;
  ADManager::instance->RewardPower(PowerUps::kAmmo);
  backend->Finish();
  Step(2);
  EXPECT_EQ(Entry(PowerUps::kAmmo).amount, 0) << "one in by the video, one out by the use";
  // For the ammo entry timeLife is read as a number of arrows, not as a time.
  EXPECT_EQ(bow->arrows, arrows + static_cast<int>(Entry(PowerUps::kAmmo).timeLife));
}

TEST_F(LevelShopTest, TheGoldVideoFromTheShopPaysIntoTheLevel) {
  profile->gold = 0;
  ASSERT_TRUE(driver.Click("ShopVideo"));
  ASSERT_TRUE(backend->showing());
  backend->Finish();
  Step(1);
  EXPECT_EQ(profile->gold, 200);
  EXPECT_EQ(shop().gold->text, "200");
}

// The badge on a cell of the power-up window: shown only while none is owned;
// its video pays one and the power-up is used at once, so the count is back
// where it was and the effect is on the field.
TEST_F(LevelShopTest, ThePowerUpWindowsVideoBadgePaysOneThatIsUsedAtOnce) {
  struct Case {
    int power;
    bool finger;
  };
  for (Case c : {Case{PowerUps::kAmmo, false}, Case{PowerUps::kGravity, true}}) {
    SCOPED_TRACE(c.power);
    // The fixture has already loaded the level for the ammo case; the gravity case needs a fresh
    // one, with no window left from the round before.
    if (c.power != PowerUps::kAmmo) StartLevel();
    // Compared as a difference, since the count may carry over from the first round to the second.
    const int rewarded = ADManager::instance->adsRewarded;
    // With one of everything except the power under test, just one badge is due: "Video2" for
    // ammo, while "Video3" for gravity stays hidden, and the other way round in the second round.
    for (int i = 0; i < PowerUps::kCount; ++i) Entry(i).amount = 1;
    Entry(c.power).amount = 0;
    profile->gold = 0;
    OpenPowerUps();
    const std::string badge = "Video" + std::to_string(c.power);
    EXPECT_TRUE(Shown(badge));
    EXPECT_FALSE(Shown(c.power == PowerUps::kAmmo ? "Video3" : "Video2")) << "owned: no badge";
    const int arrows = level->bow->arrows;
    ASSERT_TRUE(c.finger ? driver.Tap(badge) : driver.Click(badge));
    ASSERT_TRUE(backend->showing());
    EXPECT_EQ(Entry(c.power).amount, 0) << "nothing is paid before the end";
    backend->Finish();
    Step(1);
    EXPECT_EQ(Entry(c.power).amount, 0) << "one in by the video, one out by the use";
    EXPECT_EQ(profile->gold, 0) << "a power-up video pays no gold";
    // The two powers show their use differently: ammo adds arrows at once, while gravity stays in
    // use and puts up one PowerUpCanvas.
    if (c.power == PowerUps::kAmmo)
      EXPECT_EQ(level->bow->arrows, arrows + static_cast<int>(Entry(PowerUps::kAmmo).timeLife));
    else
      EXPECT_TRUE(Entry(c.power).inUse && Indicators() == 1) << "gravity runs with its ring";
    EXPECT_FALSE(PowerUps::instance->canBuy);
    // 40 frames outlast the half second after which the window closes.
    Step(40);
    EXPECT_FALSE(PowerUps::instance->windowActive) << "the use closes the window half a second later";
    EXPECT_TRUE(level->windows.empty());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(ADManager::instance->adsRewarded, rewarded + 1);
  }
}

// By controller: a cell's badge is above it, and a hidden badge is passed over.
TEST_F(LevelShopTest, TheControllerReachesABadgeAndPassesOverTheHiddenOnes) {
  for (int i = 0; i < PowerUps::kCount; ++i) Entry(i).amount = 1;
  Entry(PowerUps::kAmmo).amount = 0;
  OpenPowerUps();
  ASSERT_EQ(driver.Focused(), "0");
  struct Move {
    KeyCode key;
    const char* focused;
  };
  // The cells stand as 0 1 2 over 3 4 5, with the exit below. Only Video2 is shown, so Down from 0
  // skips the hidden badge and lands on 3, while Up from 2 stops at Video2. Up from the exit goes
  // to the middle cell, 4. The last Up stays on 1, because its badge is hidden and nothing else
  // lies above.
  for (Move m : {Move{KeyCode::DownArrow, "3"}, Move{KeyCode::RightArrow, "4"}, Move{KeyCode::RightArrow, "5"},
                 Move{KeyCode::UpArrow, "2"}, Move{KeyCode::UpArrow, "Video2"}, Move{KeyCode::DownArrow, "2"},
                 Move{KeyCode::DownArrow, "5"}, Move{KeyCode::DownArrow, "PowerUpsExit"},
                 Move{KeyCode::UpArrow, "4"}, Move{KeyCode::UpArrow, "1"}, Move{KeyCode::UpArrow, "1"}}) {
    driver.PressKey(m.key);
    EXPECT_EQ(driver.Focused(), m.focused);
  }
  driver.PressKey(KeyCode::RightArrow);
  driver.PressKey(KeyCode::UpArrow);
  ASSERT_EQ(driver.Focused(), "Video2");
  auto& input = InputSystem::Get();
  input.InjectControllerAdded(1, "Pad");
  // Press and release each get a frame of their own, so the game sees the button go down and then
  // up.
  input.InjectControllerButton(1, 0, true);
  Step(1);
  input.InjectControllerButton(1, 0, false);
  Step(1);
  ASSERT_TRUE(backend->showing());
  backend->Finish();
  Step(40);
  EXPECT_EQ(Entry(PowerUps::kAmmo).amount, 0);
  EXPECT_TRUE(level->windows.empty());
}

TEST_F(LevelShopTest, AVideoClosedEarlyInTheWindowPaysNothingAndTheWindowStaysPaused) {
  Entry(PowerUps::kNinja).amount = 0;
  OpenPowerUps();
  ASSERT_TRUE(driver.Click("Video0"));
  ASSERT_TRUE(backend->showing());
  backend->Abandon();
  // A full second is longer than the half second a used power-up takes to close the window, so a
  // wrong close would show by now.
  Step(60);
  EXPECT_EQ(Entry(PowerUps::kNinja).amount, 0);
  EXPECT_FALSE(Entry(PowerUps::kNinja).inUse);
  EXPECT_EQ(Indicators(), 0u);
  EXPECT_TRUE(PowerUps::instance->windowActive);
  EXPECT_EQ(Time::timeScale(), 0) << "the window's pause comes back after the video";
  EXPECT_EQ(ADManager::instance->power, ADManager::kNoPower);
  EXPECT_TRUE(PowerUps::instance->canBuy);
}

// Gold short in the power-up window: the offer of the shop or a gold video,
// each closing the offer; the video's gold and shine land on the window's purse.
TEST_F(LevelShopTest, ShortOfGoldTheWindowOffersTheShopOrAGoldVideo) {
  // No gold and no gravity owned: the click on cell 3 can neither use nor buy, which is what
  // brings up the offer.
  profile->gold = 0;
  Entry(PowerUps::kGravity).amount = 0;
  OpenPowerUps();
  ASSERT_TRUE(driver.Click("3"));
  Step(20);
  ASSERT_EQ(level->windows.back()->name(), "ShopOrVideo");

  ASSERT_TRUE(driver.Click("OfferVideo"));
  ASSERT_TRUE(backend->showing());
  EXPECT_EQ(level->windows.back()->name(), "PowerUpsWindow") << "the offer closes as the video starts";
  EXPECT_TRUE(GameObject::Find("GoldShine"));
  backend->Finish();
  Step(2);
  EXPECT_EQ(profile->gold, 200);
  EXPECT_EQ(driver.TextOf("Purse"), "200") << "the window's purse shows the new gold";
  EXPECT_EQ(Time::timeScale(), 0) << "still paused under the window";

  // The cell must bring the offer again with 200 gold in the purse, so this step rests on gravity
  // costing more than 200.
  ASSERT_TRUE(driver.Click("3"));
  Step(20);
  ASSERT_TRUE(driver.Click("OfferShop"));
  Step(20);
  // Two windows, not three: the offer has closed, and the shop lies directly on the power-up
  // window.
  ASSERT_EQ(level->windows.size(), 2u);
  EXPECT_EQ(level->windows.back(), level->shoop) << "the shop screen above the power-up window";
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(20);
  EXPECT_EQ(level->windows.back()->name(), "PowerUpsWindow");
  EXPECT_EQ(driver.Focused(), "3") << "the controller's focus is back on the cell";

  ASSERT_TRUE(driver.Click("3"));
  Step(20);
  ASSERT_TRUE(driver.Click("OfferBack"));
  Step(20);
  EXPECT_EQ(level->windows.size(), 1u);
  EXPECT_EQ(profile->gold, 200);
  // The offer came up three times, but only the first was answered with a video.
  EXPECT_EQ(ADManager::instance->adsShown, 1);
}

// The one shop screen says what its exit does: it starts the play at the
// level's start, and it goes back to the power-up window opened over it.
TEST_F(LevelShopTest, TheShopExitReadsPlayAtTheStartAndBackOverThePowerUpWindow) {
  const struct {
    bool english;
    const char* start;
    const char* over;
  } languages[] = {{true, "PLAY", "BACK"}, {false, "JUGAR", "VOLVER"}};
  for (const auto& l : languages) {
    profile->EN = l.english;
    // The label has to follow the language while the shop stays open; nothing reopens it between
    // the two rounds.
    Step(2);
    EXPECT_EQ(driver.TextOf("ShopClose"), l.start);
  }
  // The loop above ends on the second language, so English is set again before the rest.
  profile->EN = true;
  profile->gold = 0;
  Entry(PowerUps::kGravity).amount = 0;
  OpenPowerUps();
  ASSERT_TRUE(driver.Click("3"));
  Step(20);
  ASSERT_TRUE(driver.Click("OfferShop"));
  Step(2);
  ASSERT_EQ(level->windows.back(), level->shoop);
  for (const auto& l : languages) {
    profile->EN = l.english;
    Step(2);
    EXPECT_EQ(driver.TextOf("ShopClose"), l.over);
  }
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(20);
  EXPECT_EQ(level->windows.back()->name(), "PowerUpsWindow") << "and back it goes";
}

// The whole gold-short road by controller, with the house video: its end
// gives the focus back to the cell the offer came from.
TEST_F(LevelShopTest, TheOffersHouseVideoByControllerEndsOnTheCellItCameFrom) {
  AdsOptions o;
  o.watch = 1;
  InstallHouseVideo(o);
  // Asked for after the house video is installed, so that OpenPowerUps finds a loaded video when
  // it checks for one.
  ADManager::instance->RequestRewardVideo();
  profile->gold = 0;
  Entry(PowerUps::kGravity).amount = 0;
  OpenPowerUps();
  auto& input = InputSystem::Get();
  input.InjectControllerAdded(1, "Pad");
  // The 20 frames after the release let a window open or close before the focus is read.
  auto pressA = [&] {
    input.InjectControllerButton(1, 0, true);
    Step(1);
    input.InjectControllerButton(1, 0, false);
    Step(20);
  };
  // Gravity is at 0, so its badge is shown and Down from cell 0 stops there first; with the badge
  // hidden the same key goes straight to 3.
  driver.PressKey(KeyCode::DownArrow);
  ASSERT_EQ(driver.Focused(), "Video3") << "the badge lies between the rows";
  driver.PressKey(KeyCode::DownArrow);
  ASSERT_EQ(driver.Focused(), "3");
  pressA();
  ASSERT_EQ(driver.Focused(), "OfferShop");
  driver.PressKey(KeyCode::DownArrow);
  ASSERT_EQ(driver.Focused(), "OfferVideo");
  pressA();
  ASSERT_TRUE(GameObject::Find(HouseVideoBackend::kCardName));
  // 60 frames are one second of steps; by then the card's close button must be there and hold the
  // focus.
  Step(60);
  ASSERT_EQ(driver.Focused(), HouseVideoBackend::kCloseName);
  pressA();
  EXPECT_FALSE(GameObject::Find(HouseVideoBackend::kCardName));
  EXPECT_EQ(profile->gold, 200);
  EXPECT_EQ(driver.Focused(), "3");
  EXPECT_EQ(level->windows.back()->name(), "PowerUpsWindow");
}

// With no video loaded the offer still shines and closes, and pays nothing.
TEST_F(LevelShopTest, TheOfferedVideoWithNothingLoadedOnlyClosesTheOffer) {
  profile->gold = 0;
  Entry(PowerUps::kGravity).amount = 0;
  // A video from the start shop closed early; the next loads find nothing.
  backend->failNextLoads = 5;
  // The failing loads are set before this video is closed, so what is loaded after it cannot fill
  // the gap.
  ASSERT_TRUE(driver.Click("ShopVideo"));
  backend->Abandon();
  Step(1);
  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  ASSERT_FALSE(RewardedVideo::Get().IsLoaded());
  // P is pressed here directly because OpenPowerUps insists on a loaded video, and this test needs
  // there to be none.
  driver.PressKey(KeyCode::P);
  Step(60);
  ASSERT_TRUE(driver.Click("3"));
  Step(20);
  ASSERT_TRUE(driver.Click("OfferVideo"));
  Step(2);
  EXPECT_FALSE(backend->showing());
  EXPECT_TRUE(GameObject::Find("GoldShine"));
  EXPECT_EQ(level->windows.back()->name(), "PowerUpsWindow");
  EXPECT_EQ(profile->gold, 0);
}

}  // namespace
}  // namespace wb::test
