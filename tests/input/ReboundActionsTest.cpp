// A binding changed on the controls screen, then a restart, then Level_1:
// the play action answers to its new key and no longer to its old one.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelManager.h"
#include "menus/GamepadManager.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiTestDriver.h"
#include "player/Arrow.h"
#include "player/CameraController.h"
#include "player/ShootArrow.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ControlsScreenRun.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

constexpr int kPad = 4;  // the injected controller's device id

// One press as a device makes it: a key or mouse button, a controller button,
// or a trigger pulled (the controller axis number).
struct Press {
  enum Kind { Key, PadButton, Trigger } kind;
  KeyCode key = KeyCode::None;
  int number = 0;
};

enum class Act { Shoot, Zoom, Pause };

struct Case {
  const char* slot;  // the binding button on the controls screen
  Press now, old;
  Act act;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.slot; }

class ReboundActions : public ::testing::TestWithParam<Case>, protected ControlsScreenRun {
 protected:
  void Boot() {
    ControlsScreenRun::Boot();
    InputSystem::Get().InjectControllerAdded(kPad, "Test Pad");
  }

  void Rebind(const Case& c) {
    OpenControls(c.slot);
    if (HasFatalFailure()) return;
    Hold(c.now, true);
    Step();
    Hold(c.now, false);
    Step(3);
    ASSERT_EQ(GamepadManager::instance->topWindow()->name(), "Controls");
  }

  void Hold(const Press& p, bool down) {
    InputSystem& in = InputSystem::Get();
    switch (p.kind) {
      case Press::Key:
        if (static_cast<int>(p.key) >= static_cast<int>(KeyCode::Mouse0))
          in.InjectMouseButton(static_cast<int>(p.key) - static_cast<int>(KeyCode::Mouse0), down, {960, 540});
        else
          in.InjectKey(p.key, down);
        break;
      case Press::PadButton: in.InjectControllerButton(kPad, p.number, down); break;
      case Press::Trigger: in.InjectControllerAxis(kPad, p.number, down ? 0.8f : 0.0f); break;
    }
  }

  // Holds the press for a while, lets go, and says whether the action happened.
  bool Acts(const Press& p, Act act) {
    LevelManager* level = LevelManager::instance;
    CameraController* view = engine->FindObjectOfType<CameraController>();
    const int quiver = level->bow->arrows;
    const std::size_t flying = engine->FindObjectsOfType<Arrow>(true).size();
    bool seen = false;
    Hold(p, true);
    for (int f = 0; f < 40; ++f) {
      Step();
      if (act == Act::Zoom) seen |= view && view->zoom;
      if (act == Act::Pause) seen |= level->pause;
    }
    Hold(p, false);
    Step(10);
    if (act == Act::Shoot) seen = level->bow->arrows < quiver || engine->FindObjectsOfType<Arrow>(true).size() > flying;
    return seen;
  }
};

TEST_P(ReboundActions, TheLevelAnswersToTheNewBindingAfterARestartAndNotToTheOld) {
  const Case& c = GetParam();
  Boot();
  Rebind(c);
  if (HasFatalFailure()) return;

  Boot();  // a restart on the same store
  engine->scenes().LoadSceneImmediately("Level_1");
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level && level->bow);
  Step(30);
  ASSERT_TRUE(driver->Click("ShopClose"));
  Step(10);
  ASSERT_TRUE(level->windows.empty());

  EXPECT_FALSE(Acts(c.old, c.act)) << "the old binding still acts";
  EXPECT_FALSE(level->pause);
  EXPECT_TRUE(Acts(c.now, c.act)) << "the new binding does not act";
}

constexpr Press K(KeyCode k) { return {Press::Key, k, 0}; }
constexpr Press B(int button) { return {Press::PadButton, KeyCode::None, button}; }
constexpr Press T(int axis) { return {Press::Trigger, KeyCode::None, axis}; }

INSTANTIATE_TEST_SUITE_P(
    Bindings, ReboundActions,
    ::testing::Values(Case{"Bind_Shoot_keys", K(KeyCode::Space), K(KeyCode::Mouse0), Act::Shoot},
                      Case{"Bind_Shoot_pad", B(2), T(5), Act::Shoot},          // X for the right trigger
                      Case{"Bind_Zoom_keys", K(KeyCode::Z), K(KeyCode::Mouse1), Act::Zoom},
                      Case{"Bind_Zoom_pad", B(5), T(4), Act::Zoom},            // RB for the left trigger
                      Case{"Bind_Pause_keys", K(KeyCode::Tab), K(KeyCode::Escape), Act::Pause},
                      Case{"Bind_Pause_pad", B(8), B(9), Act::Pause}));        // Back for Start

}  // namespace
}  // namespace wb::test
