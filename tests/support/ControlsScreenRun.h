#pragma once
// A game run on a data folder that outlives it, so a test can restart the
// game on the same store, and walk the menu to the controls screen.
#include <memory>

#include <gtest/gtest.h>

#include "menus/GamepadManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class ControlsScreenRun {
 protected:
  // A fresh run on the same data folder: a restart.
  void Boot() {
    driver.reset();
    engine.reset();
    engine = std::make_unique<Engine>(HeadlessConfig(1, dir.path()));
    driver = std::make_unique<ui::UiTestDriver>(*engine);
    RegisterGameScenes(engine->scenes());
  }
  void Step(int n = 1) { engine->StepFrames(n); }

  // The main menu of a returning player, then Settings > MORE > CONTROLS, and
  // the row `slot` chosen when one is given.
  void OpenControls(const char* slot = nullptr) {
    engine->scenes().LoadSceneImmediately("MainMenu");
    Game_Manager* p = Game_Manager::instance.get();
    p->firstTimeInGame = p->firstLaunchRun = false;
    p->tutorialDone = true;
    p->valoradoPreguntado = true;
    Step(2);
    for (const char* b : {"SettingsButton", "MoreSettingsButton", "ControlsButton", slot}) {
      if (!b) break;
      ASSERT_TRUE(driver->Click(b)) << b;
      Step(24);
    }
  }

  TempDir dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ui::UiTestDriver> driver;
};

}  // namespace wb::test
