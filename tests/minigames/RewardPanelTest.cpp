// The reward panel of a level's win window, reached by winning the level:
// which minigames a win opens, its announcement, and the buttons after it.
#include <gtest/gtest.h>

#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "minigames/MinigameReward.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Each panel test picks a star count and whether the first minigame is already open. Win plays
// Level_1 with those to its win canvas and hands back the panel, and the test then steps frames to
// see what has become active by when. Win has to come first, as it loads the scene whose objects
// Shown looks up. The announcement test needs no level and checks the wording alone.
constexpr int kFirst = 18, kSecond = 19;  // Level_1's minigames in the table

class RewardPanelTest : public EngineTest {
 protected:
  // Level_1 won with `stars`, every zombie struck in the head as it comes out.
  MinigameReward* Win(int stars, bool firstOpen) {
    Log::Configure({}, "error");
    RegisterGameScenes(engine.scenes());
    EXPECT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
    ui::UiTestDriver driver(engine);
    Step(2);
    driver.PressKey(KeyCode::Return);  // the start shop's PLAY
    Game_Manager::instance->levels[kFirst].isUnlock = firstOpen;
    Game_Manager::instance->levels[kSecond].isUnlock = false;
    LevelManager* level = LevelManager::instance;
    level->Stars = stars;  // as the maids lost on the way would leave it
    // At 60 frames a second this allows ten minutes of play; the bound makes a level that is never
    // won fail the check below instead of hanging the run.
    for (int frame = 0; frame < 60 * 600 && !level->win; ++frame) {
      // Zombies already dead can still be found here, so they are skipped rather than killed again
      // each frame.
      for (ZombieController* z : engine.FindObjectsOfType<ZombieController>())
        if (!z->dead) z->Dead(true);
      Step();
    }
    EXPECT_TRUE(level->win);
    for (int frame = 0; frame < 60 * 30 && !level->winCanvas->activeInHierarchy(); ++frame) Step();
    EXPECT_TRUE(level->winCanvas->activeInHierarchy());
    Step();
    // The true also searches inactive children; null comes back if there is no panel, so callers
    // assert it first.
    return level->winCanvas->GetComponentInChildren<MinigameReward>(true);
  }
  bool Shown(const char* name) {
    // A name that finds nothing counts as not shown.
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
};

TEST_F(RewardPanelTest, ThreeStarsWithTheFirstOpenAnnounceOneAndTurnTheSecondPictureLater) {
  MinigameReward* reward = Win(3, true);
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->rewardText->text, "Congrats! as you earn 3 starts you win 1 new minigame!");
  EXPECT_TRUE(Game_Manager::instance->levels[kSecond].isUnlock);
  EXPECT_FALSE(Shown("WinNext")) << "the buttons wait for the announcement";
  EXPECT_FALSE(Shown("PANEL TEXT SCORES"));
  const Color start = reward->minigame2->color;
  Step(20);
  EXPECT_EQ(reward->minigame2->color, start) << "the second picture waits half a second";
  // 20 frames were a third of a second; 40 make two thirds, past the half-second wait.
  Step(20);
  EXPECT_NE(reward->minigame2->color, start);
  Step(60 * 4);
  EXPECT_TRUE(Shown("PANEL TEXT SCORES"));
  EXPECT_FALSE(Shown("RewardHolder"));
  EXPECT_FALSE(Shown("WinNext")) << "the stars and the score lines come in first";
  Step(60 * 5);
  EXPECT_TRUE(Shown("WinNext"));
}

TEST_F(RewardPanelTest, TwoStarsWithTheFirstOpenAnnounceNothing) {
  MinigameReward* reward = Win(2, true);
  ASSERT_TRUE(reward);
  Step();
  EXPECT_TRUE(reward->canContinue);
  EXPECT_TRUE(Shown("PANEL TEXT SCORES")) << "the score at once";
  Step(60 * 5);
  EXPECT_TRUE(Shown("WinNext")) << "the buttons once the score is in";
  EXPECT_FALSE(Game_Manager::instance->levels[kSecond].isUnlock);
}

TEST(RewardAnnouncement, OneMinigameHasNoPluralInEitherLanguage) {
  EXPECT_EQ(MinigameReward::Announcement(false, 3, 1), "¡Felicidades! ¡Como has conseguido 3 estrellas, ganas 1 minujuego nuevos!");
  // True picks the English text, and a count of 2 the plural that the three-star test's single
  // minigame goes without.
  EXPECT_EQ(MinigameReward::Announcement(true, 3, 2), "Congrats! as you earn 3 starts you win 2 new minigames!");
}

}  // namespace
}  // namespace wb::test
