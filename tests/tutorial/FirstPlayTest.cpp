// A new player's first PLAY: the disclaimer, the rescue choice, then PLAY
// leads through the load screen into the tutorial, not the mode selector;
// once the tutorial is recorded as done, PLAY opens the mode selector.
#include <gtest/gtest.h>

#include "profile/Game_Manager.h"
#include "tests/menus/MenuFixture.h"
#include "tutorial/TutorialStates.h"

namespace wb::test {
namespace {

TEST_F(MenuTest, TheFirstPlayOfANewPlayerOpensTheTutorialThroughTheLoadScreen) {
  OpenMenu(true);
  Step(30);  // each window pops up from nothing before it can be touched
  ASSERT_TRUE(Press("Accept", /*finger=*/true));
  Step(30);
  ASSERT_TRUE(Press("King", /*finger=*/true));
  Step(2);
  ASSERT_TRUE(Press("Play", /*finger=*/true));
  Step(2);
  ASSERT_EQ(engine.scenes().activeSceneName(), "LoadScreen");
  Step(4 * 60);
  ASSERT_TRUE(Press("StartButton"));
  Step(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level_Tutorial");
  ASSERT_TRUE(TutorialStates::instance);
  EXPECT_EQ(TutorialStates::instance->states, tutorialStates::TEXTOMOVER);
}

TEST_F(MenuTest, PlayOpensTheModeSelectorOnceTheTutorialIsDone) {
  OpenMenu();  // a profile that went through the tutorial long ago
  ASSERT_TRUE(Press("Play"));
  Step(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  EXPECT_TRUE(Press("Levels")) << "the mode selector is up";
}

}  // namespace
}  // namespace wb::test
