#pragma once
// The real "MainMenu" scene in a headless engine, driven the way a player
// would: keys and fingers through the input injection path, buttons through
// the UI test driver.
#include <string>

#include <gtest/gtest.h>

#include "menus/GamepadManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() : engine(HeadlessConfig()), driver(engine) { RegisterGameScenes(engine.scenes()); }

  // Loads the menu; `firstLaunch` false plays a profile that accepted the disclaimer
  // and went through the tutorial long ago.
  void OpenMenu(bool firstLaunch = false) {
    engine.scenes().LoadSceneImmediately("MainMenu");
    if (!firstLaunch) {
      profile()->firstTimeInGame = profile()->firstLaunchRun = false;
      profile()->tutorialDone = true;
    }
    profile()->valoradoPreguntado = true;  // the rating prompt has its own test
    Step(2);
  }

  void Step(int frames = 1) { engine.StepFrames(frames); }
  Game_Manager* profile() { return Game_Manager::instance.get(); }
  GamepadManager& stack() { return *GamepadManager::instance; }

  // A window of the stack by name, open or not.
  GameObject* Window(const std::string& name) {
    for (Transform* t : stack().windowsParents->transform()->children())
      if (t->gameObject()->name() == name) return t->gameObject();
    ADD_FAILURE() << "no window " << name;
    return nullptr;
  }
  bool IsOpen(const std::string& name) {
    GameObject* w = Window(name);
    return w && w->activeInHierarchy();
  }
  std::string Top() { return stack().windows.empty() ? "" : stack().topWindow()->name(); }

  // A click, then time for the pop-up of whatever it opens (0.3 s) to end.
  bool Press(const std::string& name, bool finger = false) {
    bool hit = finger ? driver.Tap(name) : driver.Click(name);
    Step(24);
    return hit;
  }

  void HoldKey(KeyCode key, bool down) { InputSystem::Get().InjectKey(key, down); }
  void PressEscape() { driver.PressKey(KeyCode::Escape); }

  Engine engine;
  ui::UiTestDriver driver;
};

}  // namespace wb::test
