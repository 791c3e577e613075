// The win window of a real level, won by killing every zombie: the earned
// stars land one by one over the dim places of all five, the score lines
// count up in turn to the level's own results, and only then the buttons
// come; a key, a click or a tap during the show ends it at once, and NEXT
// answers the very next press.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "level/StarWinCanvas.h"
#include "level/WinManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

constexpr int kFirst = 18, kSecond = 19;  // Level_1's minigames in the table

class WinWindowTest : public EngineTest {
 protected:
  // Level_1 won with `stars` left; `announce` leaves its minigames locked, so
  // the win announces them before the score.
  void Win(int stars, bool announce = false) {
    Log::Configure({}, "error");
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
    Step(2);
    driver.PressKey(KeyCode::Return);  // the start shop's PLAY
    Game_Manager::instance->levels[kFirst].isUnlock = !announce;
    Game_Manager::instance->levels[kSecond].isUnlock = !announce;
    level = LevelManager::instance;
    level->Stars = stars;  // as the maids lost on the way would leave it
    for (int frame = 0; frame < 60 * 600 && !level->win; ++frame) {
      for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
        if (!z->dead) z->Dead(frame % 2 == 0);  // every other one a headshot
      Step();
    }
    ASSERT_TRUE(level->win);
    for (int frame = 0; frame < 60 * 30 && !Shown("Win"); ++frame) Step();
    ASSERT_TRUE(Shown("Win"));
    score = level->winCanvas->GetComponent<WinManager>();
    stars_ = level->winCanvas->GetComponentInChildren<StarWinCanvas>(true);
    ASSERT_TRUE(score && stars_);
  }
  bool Shown(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  int Lit() const {
    int n = 0;
    for (const Ref<GameObject>& s : stars_->stars) n += s && s->activeInHierarchy() ? 1 : 0;
    return n;
  }
  int Places() {
    int n = 0;
    for (int i = 0; i < 5; ++i) n += Shown(("WinStarPlace" + std::to_string(i)).c_str()) ? 1 : 0;
    return n;
  }
  // The numbers on the window, line by line, and what the level made.
  std::vector<std::string> Lines() {
    return {score->textCoin->text, score->HeadShotText->text, score->ballonsText->text,
            score->civiliansText->text, score->scoreText->text, score->maxScore->text};
  }
  std::vector<std::string> Results() {
    const int total = WinManager::ScoreOf(level->goldAmount, level->headShot, level->ballons, level->civilians);
    const int best = Game_Manager::instance->levels[0].MaxScore;
    EXPECT_GE(best, total);
    return {std::to_string(level->goldAmount), std::to_string(level->headShot), std::to_string(level->ballons),
            std::to_string(level->civilians), std::to_string(total), std::to_string(best)};
  }

  ui::UiTestDriver driver{engine};
  LevelManager* level = nullptr;
  WinManager* score = nullptr;
  StarWinCanvas* stars_ = nullptr;
};

TEST_F(WinWindowTest, TheEarnedStarsLandOneByOneThenTheLinesCountUpThenTheButtons) {
  for (int earned : {1, 2, 3}) {
    SCOPED_TRACE(earned);
    Win(earned);
    ASSERT_GT(level->goldAmount, 0);
    EXPECT_EQ(Places(), 5) << "every place shows, dim";
    std::vector<int> litAt;  // the frame each star came
    bool counting = false;   // a line seen between 0 and its number
    const std::vector<std::string> done = Results();
    int frame = 0;
    for (; frame < 60 * 10 && !Shown("WinNext"); ++frame) {
      const int before = Lit();
      Step();
      EXPECT_LE(Lit(), before + 1) << "one star at a time";
      if (Lit() > before) litAt.push_back(frame);
      const std::vector<std::string> now = Lines();
      if (now[0] != "0" && now[0] != done[0]) counting = true;
      if (Lit() < earned) {
        EXPECT_EQ(now[0], "0") << "the lines wait for the stars";
      }
    }
    ASSERT_TRUE(Shown("WinNext")) << "the buttons come by themselves";
    ASSERT_EQ(static_cast<int>(litAt.size()), earned) << "the earned stars only";
    for (std::size_t i = 1; i < litAt.size(); ++i) EXPECT_GE(litAt[i] - litAt[i - 1], 10) << "each star has its moment";
    EXPECT_TRUE(counting) << "the gold counts up rather than jumping";
    EXPECT_EQ(Lines(), done);
    EXPECT_EQ(driver.Focused(), "WinNext");
    EXPECT_LT(frame, 60 * 6) << "the whole show is short";
    engine.scenes().LoadSceneImmediately("MainMenu");
    Step();
  }
}

TEST_F(WinWindowTest, AnyPressDuringTheShowEndsItAndNextAnswersAtOnce) {
  struct Case {
    const char* name;
    bool announce;  // the minigames' announcement is up too
    void (*skip)(ui::UiTestDriver&);
    void (*next)(ui::UiTestDriver&);
  } cases[] = {
      {"click", false, [](ui::UiTestDriver& d) { EXPECT_TRUE(d.Click("Win")); },
       [](ui::UiTestDriver& d) { EXPECT_TRUE(d.Click("WinNext")); }},
      {"key", false, [](ui::UiTestDriver& d) { d.PressKey(KeyCode::Return); },
       [](ui::UiTestDriver& d) { d.PressKey(KeyCode::Return); }},
      {"tap over the announcement", true, [](ui::UiTestDriver& d) { EXPECT_TRUE(d.Tap("Win")); },
       [](ui::UiTestDriver& d) { EXPECT_TRUE(d.Tap("WinNext")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Win(3, c.announce);
    Step(20);
    ASSERT_FALSE(Shown("WinNext"));
    EXPECT_LT(Lit(), 3) << "caught mid-show";
    c.skip(driver);
    EXPECT_EQ(Lit(), 3);
    EXPECT_EQ(Lines(), Results());
    ASSERT_TRUE(Shown("WinNext"));
    EXPECT_FALSE(Shown("RewardHolder"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level_1") << "the skip itself presses nothing";
    c.next(driver);
    Step(2);
    EXPECT_EQ(engine.scenes().activeSceneName(), "LoadScreen");
    engine.scenes().LoadSceneImmediately("MainMenu");
    Step();
  }
}

}  // namespace
}  // namespace wb::test
