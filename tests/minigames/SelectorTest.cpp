// The minigame selector of the main menu, opened as a player opens it: the
// locks the stars of the levels lift, the locked window's texts, the page
// arrows, the way back from a minigame and the gold counting up.
#include <gtest/gtest.h>

#include "minigames/Minigame.h"
#include "minigames/MinigameLocked.h"
#include "minigames/MinigameSelector.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// Drives the selector through the menu the way a player reaches it: tests write stars, language or
// gold into the profile, press their way to the window and then read back locks, texts, focus and
// scroll state. OpenSelector leaves the window's component in the shared selector pointer, so it
// has to run before a test uses that pointer. The return from a minigame is the exception: there
// the menu opens the window itself and the test fetches the pointer by hand.
class SelectorTest : public MenuTest {
 protected:
  void OpenSelector() {
    profile()->tutorialDone = true;  // Play goes to the mode selector
    ASSERT_TRUE(Press("Play"));
    ASSERT_TRUE(Press("Minigames"));
    ASSERT_TRUE(IsOpen("Minigame"));
    selector = Window("Minigame")->GetComponent<MinigameSelector>();
    ASSERT_TRUE(selector);
  }
  // Null when no button has that number. The position is the one-based number in the button's
  // name, not the index into the profile's levels, which is the button's levelID.
  Minigame* At(int position) {
    GameObject* go = GameObject::Find("Minigame" + std::to_string(position));
    return go ? go->GetComponent<Minigame>() : nullptr;
  }
  // With nothing selected this gives an empty name, so a comparison fails with a message instead
  // of dereferencing null.
  std::string Focused() {
    GameObject* go = ui::EventSystem::current().currentSelectedGameObject();
    return go ? go->name() : "";
  }
  MinigameSelector* selector = nullptr;
};

// Each level owns two neighbouring positions, the odd one wanting two stars and the even one
// three. Two stars on level 2 therefore open position 3 but leave 4 shut, and the third star opens
// 4.
TEST_F(SelectorTest, TheStarsOfALevelOpenItsTwoMinigames) {
  OpenMenu();
  profile()->levels[0].stars = 1;  // level 1 won with one star
  profile()->levels[1].stars = 2;  // level 2 with two
  OpenSelector();
  Step();
  EXPECT_TRUE(At(1)->isLocked) << "one star is not enough for position 1";
  EXPECT_FALSE(At(3)->isLocked);
  EXPECT_TRUE(At(4)->isLocked) << "position 4 wants three stars";
  EXPECT_TRUE(At(4)->lockHolder->activeSelf());
  EXPECT_FALSE(At(3)->lockHolder->activeSelf());
  EXPECT_TRUE(profile()->levels[At(3)->levelID].isUnlock);

  profile()->levels[0].stars = 2;
  profile()->levels[1].stars = 3;
  engine.scenes().LoadSceneImmediately("MainMenu");  // back in the menu after playing
  Step(2);
  // The scene was loaded anew, so the window is opened again and selector fetched again before the
  // locks are read.
  OpenSelector();
  Step();
  for (int p : {1, 3, 4}) EXPECT_FALSE(At(p)->isLocked) << p;
  EXPECT_TRUE(At(2)->isLocked);
}

TEST_F(SelectorTest, TheLockedWindowTellsTheLevelAndTheStarsThatOpenIt) {
  struct Case {
    int position;
    bool english;
    const char* level;
    const char* how;
  };
  // Position 6 is the even one of level 3, so it asks for three stars; 7 is the odd one of level
  // 4, so two are enough.
  for (Case c : {Case{6, true, "LEVEL 3", "With <size=40><b>3 stars</b></size>.. Also you can buy it for"},
                 Case{7, true, "LEVEL 4", "With <size=40><b>2 or more stars</b></size>. Also you can buy it for"},
                 Case{7, false, "NIVEL 4", "Con <size=40><b>2 o más estrellas</b></size>."}}) {
    SCOPED_TRACE(c.position);
    OpenMenu();
    profile()->EN = c.english;
    OpenSelector();
    ASSERT_TRUE(Press("RightButton"));
    // One second of frames for the page to scroll before its button is pressed.
    Step(60);
    ASSERT_TRUE(Press("Minigame" + std::to_string(c.position)));
    ASSERT_EQ(Top(), "MinigameLocked");
    auto* locked = Window("MinigameLocked")->GetComponent<MinigameLocked>();
    EXPECT_EQ(locked->Level->text, c.level);
    EXPECT_EQ(locked->HowFree->text, c.how);
    EXPECT_EQ(locked->Price->text, c.english ? "10000 coins" : "10000 monedas");
    // Both "LEVEL " and "NIVEL " are six characters long, so substr(6) leaves just the number:
    // "NIVEL 4" gives 4, counted from one.
    EXPECT_EQ(locked->levelIndex, std::stoi(std::string(c.level).substr(6)));
    // Its level is still locked: playing it does nothing.
    ASSERT_TRUE(Press("LockedPlayLevel"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
    PressEscape();
    Step(24);
    EXPECT_EQ(Focused(), "Minigame" + std::to_string(c.position)) << "the focus goes back to the button";
  }
}

// Three pages lie at state 0, 0.5 and 1. The focus moves in the same call as the arrow, while the
// scroll takes many frames and keeps usable false until it ends.
TEST_F(SelectorTest, ThePageArrowsWrapAroundAndSelectTheEndsOfThePage) {
  OpenMenu();
  OpenSelector();
  EXPECT_FLOAT_EQ(selector->state, 0);
  ASSERT_TRUE(Press("LeftButton"));
  EXPECT_EQ(Focused(), "Minigame12") << "from the first page back to the last";
  Step(120);
  EXPECT_FLOAT_EQ(selector->state, 1);
  EXPECT_TRUE(selector->usable);
  EXPECT_TRUE(selector->lights[2]->activeSelf());
  EXPECT_FALSE(selector->lights[0]->activeSelf());
  selector->RightArrow();
  EXPECT_EQ(Focused(), "Minigame1") << "from the last page on to the first";
  Step(10);
  EXPECT_GT(selector->state, 0.5f);
  EXPECT_FALSE(selector->usable);
  selector->RightArrow();  // ignored while moving
  Step(15);
  EXPECT_LT(selector->state, 0.5f) << "the wrap scrolls back across the second page";
  Step(100);
  // Had the second call been obeyed, the scroll would not have settled on the first page with its
  // first button focused.
  EXPECT_FLOAT_EQ(selector->state, 0);
  EXPECT_EQ(Focused(), "Minigame1");
}

TEST_F(SelectorTest, ComingBackFromTheSeventhOpensTheSecondPageOnIt) {
  engine.scenes().LoadSceneImmediately("MainMenu");
  // Written between the two loads, because the second load is the one that has to find these
  // values and open the window.
  profile()->firstTimeInGame = false;
  profile()->valoradoPreguntado = true;
  profile()->minigameButton = "Minigame7";
  profile()->backingMinigame = true;  // as the minigame's menu exit leaves it
  engine.scenes().LoadSceneImmediately("MainMenu");
  Step(3);
  selector = Window("Minigame")->GetComponent<MinigameSelector>();
  ASSERT_TRUE(IsOpen("Minigame"));
  EXPECT_FLOAT_EQ(selector->state, 0.5f);
  EXPECT_EQ(Focused(), "Minigame7");
  // The flag is used up by the return, so it does not linger for the next visit to the menu.
  EXPECT_FALSE(profile()->backingMinigame);
}

TEST_F(SelectorTest, GoldWonMeanwhileCountsUpOverOneAndAHalfSecondsToTheExactSum) {
  OpenMenu();
  profile()->gold = 0;
  OpenSelector();
  Step(2);
  EXPECT_EQ(selector->money, 0);
  // Changed only after the window shows 0, so there is a difference to count. 45 frames are half
  // of the 90 that one and a half seconds take; the 50 after them end five frames past the finish.
  profile()->gold = 200;
  Step(45);
  EXPECT_GT(selector->money, 0);
  EXPECT_LT(selector->money, 200) << "still counting after 0.75 s";
  Step(50);
  EXPECT_EQ(selector->money, 200);
  EXPECT_EQ(selector->gold->text, "200");
  EXPECT_FALSE(selector->change);
}

}  // namespace
}  // namespace wb::test
