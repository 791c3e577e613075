#pragma once
// A built level running with its start shop closed by PLAY, and the power-up
// window opened the way a player opens it (the keyboard's P).
#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "platform/Time.h"
#include "platform/ui/UiTestDriver.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class PowerUpLevelTest : public EngineTest {
 protected:
  void OpenLevel(const char* scene) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately(scene);
    level = LevelManager::instance;
    manager = PowerUps::instance;
    profile = Game_Manager::instance;
    ASSERT_TRUE(level && manager && profile);
    Step(30);
    ASSERT_TRUE(driver.Click("ShopClose"));
    Step(10);
  }
  // P opens the window; the level stops 0.5 s after the window has grown.
  void OpenByKey() {
    driver.PressKey(KeyCode::P);
    for (int i = 0; i < 120 && Time::timeScale() != 0; ++i) Step();
    ASSERT_TRUE(manager->windowActive);
    ASSERT_EQ(Time::timeScale(), 0) << "the window pauses the level";
  }

  ui::UiTestDriver driver{engine};
  LevelManager* level = nullptr;
  PowerUps* manager = nullptr;
  Game_Manager* profile = nullptr;
};

}  // namespace wb::test
