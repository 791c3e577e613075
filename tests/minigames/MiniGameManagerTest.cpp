// The minigame controller on a small scene of its own, named like a table
// entry: settlement of stars and gold, the loss of an empty counter, the
// window stack with its pause, the countdowns and the result buttons.
#include <functional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/ArcheryLinks.h"
#include "common/Inputs.h"
#include "characters/MaidScale.h"
#include "fx/MotionLibrary.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/CountDownBased.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MinigamePlayButtonSetUp.h"
#include "minigames/MinigamesNAvigation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "scenes/ScreenParts.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

constexpr int kTargets = 19;  // "Minigame_Targets" in the level table
// The second table entry, for the test that needs a best result apart from the first scene's.
constexpr int kWhack = 20;

// The values one build of the scene is made from. Tests name only the fields they change, and
// designated initializers must follow the order of declaration, so reordering these fields breaks
// the callers.
struct RunSetup {
  bool useStars = true;
  bool canFailOnce = false;
  // Stars earned when useStars is set; without it, the lives left, where reaching 0 loses the run.
  int starts = 0;
  int initCount = 3;
  int inGame = 10;
  bool winOnTimeOver = false;
  // When false there is no game clock after the countdown, so a test can step freely without the
  // time ending its run.
  bool haveCounter = true;
  std::function<void()> before = {};  // runs on the profile before the controller first runs
};

// Builds a bare controller scene with a clock, a window holder and three windows, and hands the
// tests pointers into it. The builder runs again on each load, so those pointers are good only
// until the next one.
class MiniGameManagerTest : public EngineTest {
 protected:
  void Load(const RunSetup& setup, const std::string& scene = "Minigame_Targets") {
    Log::Configure({}, "error");
    // Stored before any loading, because the builder reads setup_ when it runs and not when it is
    // registered. That is how a second Load of the same scene gets new values.
    setup_ = setup;
    // The insertion fails for a name already registered; the scene is then only reloaded, not
    // registered twice.
    if (!registered_.insert(scene).second) {
      Reload(scene);
      return;
    }
    engine.scenes().Register(scene, [this] {
      const RunSetup& s = setup_;
      EnsureProfileObjects();
      // Created only when there is no instance yet, since the builder runs at least twice for each
      // Load.
      if (!Inputs::instance) GameObject::Create("Inputs")->AddComponent<Inputs>();
      GameObject* go = GameObject::Create("MiniGameManager");
      game = go->AddComponent<MiniGameManager>();
      game->useStars = s.useStars;
      game->canFailOnce = s.canFailOnce;
      game->starts = s.starts;
      clock = go->AddComponent<CountDownBased>();
      clock->initCount = s.initCount;
      clock->inGame = s.inGame;
      clock->winOnTimeOver = s.winOnTimeOver;
      clock->haveCounter = s.haveCounter;
      ui::RectTransform* canvas = screen::MakeCanvas("Canvas");
      clock->initCountDown = screen::MakeText(canvas->transform(), "Init", "3", {0, 0}, {100, 100}, 40);
      clock->fillAmount = screen::MakeImage(canvas->transform(), "Fill", {0, 0}, {100, 10}, {1, 1, 1, 1});
      holder = screen::MakeImage(canvas->transform(), "WindowHolder", {0, 0}, {10, 10}, {0, 0, 0, 0})->gameObject();
      auto c = std::make_shared<AnimatorController>("Idle");
      c->AddState("Idle", {});
      c->AddState("WindowsHolderPopUp", {.loop = false, .motion = MotionLibrary::Make("WindowsHolderPopUp")});
      auto* a = holder->AddComponent<Animator>();
      // The pause sets the time scale to 0, and an animator on scaled time would stand still with
      // it.
      a->updateMode = Animator::UpdateMode::UnscaledTime;
      a->SetController(c);
      holder->SetActive(false);
      // The holder must exist by now, as Window parents each window to it.
      game->windowHolder = holder;
      game->pauseGO = Window("Pause");
      game->winWindow = Window("Win");
      game->loseWindow = Window("Lose");
    });
    Reload(scene);
  }
  // The profile outlives the scene: it is set up in a first load, then the
  // scene starts again over it, as after a run in another scene.
  void Reload(const std::string& scene) {
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(scene));
    // One step after the first load, before the profile instance is read and handed to the setup.
    Step();
    profile = Game_Manager::instance;
    ASSERT_TRUE(profile);
    // The profile is changed between the two loads, so the controller of the second scene starts
    // with these values already in place.
    if (setup_.before) setup_.before();
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(scene));
  }
  // An inactive window with three buttons, whose names the tests use to find them again. It
  // becomes visible only when the holder is active too.
  GameObject* Window(const char* name) {
    GameObject* w = screen::MakeImage(holder->transform(), name, {0, 0}, {400, 300}, {0, 0, 0, 1})->gameObject();
    for (const char* b : {"BOTON RESTAR", "BOTON JUGAR", "BOTON MENU"})
      screen::MakeButton(w->transform(), b, b, {0, 0}, {100, 40}, [] {});
    w->AddComponent<MinigamePlayButtonSetUp>();
    w->AddComponent<MinigamesNAvigation>();
    w->SetActive(false);
    return w;
  }
  // Gives up after 600 steps and fails, so a countdown that never ends does not hang the test.
  void StepUntilReleased() {
    for (int i = 0; i < 600 && !game->canStart; ++i) Step();
    ASSERT_TRUE(game->canStart);
  }
  // Reads the settings store itself, which tells a value that was saved from one that is only in
  // the profile's memory.
  int Stored(const std::string& key) { return engine.store().GetInt(key); }

  RunSetup setup_;
  std::set<std::string> registered_;
  MiniGameManager* game = nullptr;
  CountDownBased* clock = nullptr;
  GameObject* holder = nullptr;
  Game_Manager* profile = nullptr;
};

// Follows the loss one step at a time: starts is copied to failToLose, the next step sees the 0
// there and sets lose, and the step after opens the window. A change in the order of the
// controller's work shows up here.
TEST_F(MiniGameManagerTest, ACounterAtZeroWithoutStarsLosesTwoStepsLaterAndTheWindowOneAfter) {
  Load({.useStars = false, .starts = 2, .haveCounter = false});
  StepUntilReleased();
  Step();
  // The copy must hold the 2 first, so that its later 0 can only come from the change below.
  EXPECT_EQ(game->failToLose, 2);
  game->starts = 0;  // the run's last life is spent
  Step();
  EXPECT_EQ(game->failToLose, 0) << "first step: the 0 is copied";
  EXPECT_FALSE(game->lose);
  Step();
  EXPECT_TRUE(game->lose) << "second step: the loss";
  EXPECT_FALSE(game->loseWindow->activeSelf());
  Step();
  EXPECT_TRUE(game->loseWindow->activeSelf()) << "the window a step later";
  EXPECT_FALSE(game->win);
}

TEST_F(MiniGameManagerTest, AFourthStarIsClampedAtTheStepsEndAndTheStarsPaidAreTheSettledOnes) {
  Load({.useStars = true, .starts = 0, .haveCounter = false});
  StepUntilReleased();
  // One above the limit. The step copies the 4 to failToLose before it cuts starts to 3, and the
  // win must then pay the 3.
  game->starts = 4;
  Step();
  EXPECT_EQ(game->starts, 3);
  EXPECT_EQ(game->failToLose, 4) << "the value before the clamp";
  game->win = true;
  Step();
  EXPECT_TRUE(game->winWindow->activeSelf());
  EXPECT_EQ(profile->levels[kTargets].stars, 3);
  EXPECT_EQ(Stored("Level_" + std::to_string(kTargets) + "_stars"), 3);
}

TEST_F(MiniGameManagerTest, AWinWithoutStarsPaysTheCounterAndOneMoreWithCanFailOnce) {
  struct Case {
    bool canFailOnce;
    int left;
    int paid;
  };
  // With canFailOnce the payment is one more than what is left, so 2 left pays 3 and 1 left pays
  // 2. Without it the counter is paid as it stands.
  for (Case c : {Case{true, 2, 3}, Case{false, 2, 2}, Case{true, 1, 2}, Case{false, 3, 3}}) {
    SCOPED_TRACE(testing::Message() << "canFailOnce " << c.canFailOnce << ", left " << c.left);
    // The best is put back to 0 for each case; otherwise the 3 paid by the first would hide the 2
    // of the next, as a best is not lowered.
    Load({.useStars = false, .canFailOnce = c.canFailOnce, .starts = c.left, .haveCounter = false,
          .before = [] { Game_Manager::instance->levels[kTargets].stars = 0; }});
    StepUntilReleased();
    Step();
    game->win = true;
    Step();
    EXPECT_EQ(profile->levels[kTargets].stars, c.paid);
  }
}

// Two runs on two table entries: a one-star win over a stored three, then a loss with two stars in
// hand over a stored one.
TEST_F(MiniGameManagerTest, ABestOfThreeIsNeverLoweredAndALossNeverTouchesStarsButKeepsTheGold) {
  Load({.useStars = true, .starts = 1, .haveCounter = false,
        .before = [] { Game_Manager::instance->levels[kTargets].stars = 3; }});
  StepUntilReleased();
  game->win = true;
  Step(2);
  EXPECT_EQ(profile->levels[kTargets].stars, 3);

  Load({.useStars = true, .starts = 2, .haveCounter = false,
        .before = [] {
          Game_Manager::instance->levels[kWhack].stars = 1;
          Game_Manager::instance->gold = 100;
        }},
       "Minigame_Whack");
  StepUntilReleased();
  // The run earns 40 on top of the profile's 100, so the 140 below shows the gold was added once
  // and also saved.
  game->GetMoney(40);
  game->lose = true;
  Step(2);
  EXPECT_TRUE(game->loseWindow->activeSelf());
  EXPECT_EQ(profile->levels[kWhack].stars, 1) << "a loss pays no stars";
  EXPECT_EQ(profile->gold, 140) << "gold earned before the loss is kept";
  EXPECT_EQ(Stored("gold"), 140);
}

// Both flags are up before the same step. The loss takes precedence: win is cleared, only the lose
// window opens and no star reaches the profile.
TEST_F(MiniGameManagerTest, WinAndLoseTogetherEndTheRunAsALossOnly) {
  Load({.useStars = true, .starts = 2, .haveCounter = false,
        .before = [] { Game_Manager::instance->levels[kTargets].stars = 0; }});
  StepUntilReleased();
  game->win = true;
  game->lose = true;
  Step(3);
  EXPECT_TRUE(game->loseWindow->activeSelf());
  EXPECT_FALSE(game->winWindow->activeSelf());
  EXPECT_FALSE(game->win);
  EXPECT_EQ(profile->levels[kTargets].stars, 0);
  // A flag raised after the settlement changes nothing.
  game->win = true;
  // The run is already settled, so the late flag is cleared again instead of opening a second
  // window.
  Step(2);
  EXPECT_FALSE(game->win);
  EXPECT_FALSE(game->winWindow->activeSelf());
}

// With every other entry locked the list of levels to play is empty, since the scene being played
// is not offered to itself. The win window must then do without its play button and keep keyboard
// selection on a visible one.
TEST_F(MiniGameManagerTest, TheOnlyUnlockedMinigameHidesPlayAnotherAndSelectsAgain) {
  Load({.useStars = true, .starts = 1, .haveCounter = false, .before = [] {
          for (Levelclass& e : Game_Manager::instance->levels) e.isUnlock = false;
          Game_Manager::instance->levels[kTargets].isUnlock = true;
        }});
  StepUntilReleased();
  EXPECT_FALSE(game->canNext);
  EXPECT_TRUE(game->levelsToPlay.empty());
  game->win = true;
  Step(3);
  GameObject* play = nullptr;
  GameObject* again = nullptr;
  // The true asks for inactive objects as well; without it the hidden play button would not be
  // found.
  for (ui::Button* b : game->winWindow->GetComponentsInChildren<ui::Button>(true)) {
    if (b->gameObject()->name() == "BOTON JUGAR") play = b->gameObject();
    if (b->gameObject()->name() == "BOTON RESTAR") again = b->gameObject();
  }
  ASSERT_TRUE(play && again);
  EXPECT_FALSE(play->activeSelf());
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), again);
  auto* again_ = again->GetComponent<ui::Button>();
  EXPECT_NE(again_->navigation.selectOnRight.get(), play->GetComponent<ui::Button>()) << "the row skips the hidden button";
}

TEST_F(MiniGameManagerTest, OtherUnlockedMinigamesAreOfferedInTableOrder) {
  Load({.haveCounter = false, .before = [] {
          for (Levelclass& e : Game_Manager::instance->levels) e.isUnlock = e.isMinigame;
        }});
  Step();
  // The setup unlocks exactly the minigames of the table, and the list holds the others in table
  // order, starting with the balloons.
  ASSERT_EQ(game->levelsToPlay.size(), 12u);
  EXPECT_EQ(game->levelsToPlay.front(), "Minigame_Balloons");
  EXPECT_EQ(game->id, kTargets);
  EXPECT_TRUE(game->canNext);
}

// The 3 is not seen because the first step already shows 2. The bow's link is compared with the
// controller on each step, so it cannot be released early or late.
TEST_F(MiniGameManagerTest, AThreeSecondCountdownShowsTwoOneZeroThenReleasesTheBow) {
  Load({.initCount = 3, .haveCounter = false});
  std::vector<std::string> shown;
  ArcheryLinks& links = ArcheryLinks::Get();
  for (int i = 0; i < 400 && !game->canStart; ++i) {
    Step();
    // Keeps a text only when it differs from the last one, which reduces many steps to the
    // sequence of numbers.
    if (shown.empty() || shown.back() != clock->initCountDown->text) shown.push_back(clock->initCountDown->text);
    EXPECT_EQ(links.minigame->canStart, game->canStart);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_FALSE(clock->initCountDown->gameObject()->activeSelf()) << "hidden at the release";
  EXPECT_FLOAT_EQ(clock->fillAmount->fillAmount, 0) << "no clock: the bar stays empty";
  // Well past the default inGame of 10 seconds' worth of steps would be needed only with a clock;
  // here nothing may end the run.
  Step(600);
  EXPECT_FALSE(game->win || game->lose) << "without a clock the run goes on";
}

TEST_F(MiniGameManagerTest, TheClockWithoutWinOnTimeOverWinsWithAStarAndLosesWithout) {
  for (int stars : {0, 1}) {
    SCOPED_TRACE(stars);
    // A clock of 2 with winOnTimeOver left false, so the star count alone decides the result.
    Load({.useStars = true, .starts = stars, .initCount = 1, .inGame = 2});
    StepUntilReleased();
    Step(60);
    EXPECT_FALSE(game->win || game->lose) << "a second of play is left";
    // 60 and 70 steps make 130, a little over two seconds at 60 steps a second, so the clock has
    // run out by now.
    Step(70);
    EXPECT_EQ(game->win, stars > 0);
    EXPECT_EQ(game->lose, stars == 0);
  }
}

TEST_F(MiniGameManagerTest, PauseStopsTimeHalfASecondAfterThePopUpAndEscapeResumes) {
  Load({.haveCounter = false});
  StepUntilReleased();
  ui::UiTestDriver driver(engine);
  game->PressPause();
  EXPECT_TRUE(game->pauseGO->activeSelf());
  EXPECT_TRUE(holder->activeSelf());
  // The pause is checked early and late: after 10 steps time still runs, after 70 it has stopped.
  // Stopping at once would fail the first check.
  Step(10);
  EXPECT_EQ(Time::timeScale(), 1) << "still growing or settling";
  Step(60);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(ArcheryLinks::Get().minigame->pause) << "the bow holds";
  // The key must work while the time scale is 0, and closing has to restore the scale and hide
  // both the window and its holder.
  driver.PressKey(KeyCode::Escape);
  Step(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game->pauseGO->activeSelf());
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(game->pause);
}

TEST_F(MiniGameManagerTest, LosingTheWindowPausesUntilThePlayerResumes) {
  Load({.haveCounter = false});
  StepUntilReleased();
  engine.NotifyFocus(false);
  // The same 70 steps as for a pause by button, enough for the window to pop up and time to stop.
  Step(70);
  EXPECT_TRUE(game->pause);
  EXPECT_TRUE(game->pauseGO->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0);
  engine.NotifyFocus(true);
  Step(60);
  EXPECT_TRUE(game->pause) << "coming back does not resume by itself";
  // Focus is lost again while already paused; a handler that merely toggled would resume the game
  // here.
  engine.NotifyFocus(false);
  Step();
  EXPECT_TRUE(game->pause) << "a second loss does not toggle the pause off";
  ui::UiTestDriver driver(engine);
  driver.PressKey(KeyCode::Escape);
  Step(2);
  EXPECT_FALSE(game->pause);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MiniGameManagerTest, EachPopInStarOfTheSceneCountsOneStarForTheRun) {
  Load({.starts = 1, .haveCounter = false});
  Step();
  // Two stars on top of the one at the start give 3, which is also the limit, so a third object
  // would not show in the count.
  GameObject::Create("PopStar")->AddComponent<MaidScale>();
  GameObject::Create("PopStar")->AddComponent<MaidScale>();
  Step();
  EXPECT_EQ(game->starts, 3);
}

}  // namespace
}  // namespace wb::test
