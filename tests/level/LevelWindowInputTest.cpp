#include <string>

#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "player/Arrow.h"
#include "player/ShootArrow.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// A built level driven as a player would: clicks and controller buttons go
// through the input injection path, so the pointer capture, the UI and the
// bow all see them.
class LevelWindowInput : public EngineTest {
 protected:
  LevelManager* Load(const std::string& name) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately(name);
    level = LevelManager::instance;
    return level;
  }
  std::size_t ArrowsShot() { return engine.FindObjectsOfType<Arrow>(true).size(); }
  void Controller(int button, int heldFrames) {
    InputSystem::Get().InjectControllerButton(0, button, true);
    Step(heldFrames);
    InputSystem::Get().InjectControllerButton(0, button, false);
    Step();
  }
  static constexpr int kA = 0, kStart = 9;
  LevelManager* level = nullptr;
};

TEST_F(LevelWindowInput, ClicksReachTheStartShopAndThePauseWindowAndLooseNoArrow) {
  ASSERT_TRUE(Load("Level_1"));
  ui::UiTestDriver driver(engine);
  Step(30);  // the shop has popped up
  ASSERT_FALSE(level->windows.empty());
  EXPECT_FALSE(Input::cursorLocked()) << "the start shop has the pointer";
  const int quiver = level->bow->arrows;

  ASSERT_TRUE(driver.Click("ShopClose"));
  Step(10);
  EXPECT_TRUE(level->windows.empty()) << "PLAY took the click";
  EXPECT_TRUE(Input::cursorLocked()) << "the view took the pointer back";

  driver.PressKey(KeyCode::Escape);
  Step(60);
  ASSERT_TRUE(level->pause);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(Input::cursorLocked());
  ASSERT_TRUE(driver.Click("PauseContinue"));
  Step(10);
  EXPECT_FALSE(level->pause) << "CONTINUE took the click";
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(Input::cursorLocked());
  EXPECT_EQ(level->bow->arrows, quiver);
  EXPECT_EQ(ArrowsShot(), 0u);
}

TEST_F(LevelWindowInput, StartPausesAndAOnContinueResumesWithoutDrawingTheBow) {
  ASSERT_TRUE(Load("Level_1"));
  ui::UiTestDriver driver(engine);
  InputSystem::Get().InjectControllerAdded(0, "Test Pad");
  Step(30);
  Controller(kA, 3);  // PLAY on the start shop, which opens on its first button
  Step(5);
  ASSERT_TRUE(level->windows.empty());
  const int quiver = level->bow->arrows;

  Controller(kStart, 1);
  EXPECT_TRUE(level->pause) << "Start pauses";
  Step(60);
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_EQ(driver.Focused(), "PauseContinue");
  Controller(kA, 20);  // held a while, as a thumb does
  Step(40);
  EXPECT_FALSE(level->pause);
  EXPECT_EQ(level->bow->arrows, quiver) << "the press meant for CONTINUE drew nothing";
  EXPECT_EQ(ArrowsShot(), 0u);

  Controller(kStart, 1);
  EXPECT_TRUE(level->pause) << "and Start pauses again";
}

}  // namespace
}  // namespace wb::test
