// The controls screen, driven from the main menu by keys, a controller and
// clicks, with the store in a temporary data folder so a restart is real.
#include <memory>
#include <set>
#include <vector>
#include <string>

#include <gtest/gtest.h>

#include "common/Inputs.h"
#include "menus/ControlsMenu.h"
#include "menus/GamepadManager.h"
#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestDriver.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ControlsScreenRun.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

using bindings::Slot;

// ControlsScreenRun is no gtest fixture itself, so it is mixed in beside Test; protected
// inheritance still lets the test bodies reach its members.
class ControlsScreenTest : public ::testing::Test, protected ControlsScreenRun {
 protected:
  // Hides the inherited function to add the check. A failed ASSERT leaves only this helper, and
  // the calling test goes on.
  void OpenControls() {
    ControlsScreenRun::OpenControls();
    ASSERT_EQ(GamepadManager::instance->topWindow()->name(), "Controls");
  }
  void Key(KeyCode k) { driver->PressKey(k); }
  const InputConfig& table() { return InputSystem::Get().config(); }
  // Side 0 names a button, a positive side an axis's positive keys and a negative side its
  // negative keys; Bound("Vertical", 1, false) reads the keyboard key behind
  // "Bind_Vertical+_keys".
  KeyCode Bound(const char* entry, int side, bool pad) { return bindings::Get(table(), Slot{entry, side, pad}); }
  std::string Notice() { return GameObject::Find("Controls")->GetComponent<ControlsMenu>()->notice->text; }
};

TEST_F(ControlsScreenTest, AKeyReboundByKeyboardSurvivesARestart) {
  Boot();
  OpenControls();
  EXPECT_EQ(driver->Focused(), "Bind_Shoot_keys");
  EXPECT_EQ(driver->TextOf("Bind_Shoot_keys"), "MOUSE 0");
  Key(KeyCode::Return);  // choose; the Return itself is not the new key
  Step(3);
  Key(KeyCode::F12);  // a screenshot on the way binds nothing
  Key(KeyCode::F);
  Step(2);
  EXPECT_EQ(Bound("Shoot", 0, false), KeyCode::F);
  EXPECT_EQ(driver->TextOf("Bind_Shoot_keys"), "F");
  // Press and release are injected apart, so the key is still down when GetButton reads it.
  InputSystem::Get().InjectKey(KeyCode::F, true);
  Step();
  EXPECT_TRUE(Input::GetButton("Shoot")) << "the game reads the new key from the next frame";
  InputSystem::Get().InjectKey(KeyCode::F, false);
  Step();

  // The second Boot has only the store to go by. The controls screen stays closed here, which
  // shows that the binding is applied at start and not by opening the screen.
  Boot();
  engine->scenes().LoadSceneImmediately("MainMenu");
  Step(2);
  EXPECT_EQ(Bound("Shoot", 0, false), KeyCode::F) << "read at start";
  EXPECT_EQ(Bound("Shoot", 0, true), JoystickKey(0, 7)) << "the controller binding is untouched";
}

// The pad joins with id 7, yet bindings read back as JoystickKey(0, n): a binding does not carry
// the id of the pad that was pressed. Each press and each release gets its own frame, so that both
// changes are seen.
TEST_F(ControlsScreenTest, AControllerButtonReboundByControllerAndAClashIsSwappedAndShown) {
  Boot();
  OpenControls();
  InputSystem::Get().InjectControllerAdded(7, "Pad");
  Step();
  // Right to the controller column, then choose with A.
  InputSystem::Get().InjectControllerButton(7, 15, true);  // d-pad right
  Step();
  InputSystem::Get().InjectControllerButton(7, 15, false);
  Step();
  ASSERT_EQ(driver->Focused(), "Bind_Shoot_pad");
  InputSystem::Get().InjectControllerButton(7, 0, true);
  Step();
  // A goes up and three frames pass before Y goes down, so the press that chose the entry is not
  // taken as its new button.
  InputSystem::Get().InjectControllerButton(7, 0, false);
  Step(3);
  // Y is the power-ups button: taking it swaps the right trigger onto the power-ups.
  InputSystem::Get().InjectControllerButton(7, 3, true);
  Step();
  InputSystem::Get().InjectControllerButton(7, 3, false);
  Step(2);
  // Shoot held button 7 and the power-ups button 3; after the swap each holds the other's, so
  // neither action is left without a button.
  EXPECT_EQ(Bound("Shoot", 0, true), JoystickKey(0, 3));
  EXPECT_EQ(Bound("PowerUps", 0, true), JoystickKey(0, 7)) << "swapped, not shared";
  EXPECT_EQ(driver->TextOf("Bind_PowerUps_pad"), "RT");
  EXPECT_NE(Notice().find("Power-ups"), std::string::npos) << "[" << Notice() << "]";
  EXPECT_EQ(GamepadManager::instance->topWindow()->name(), "Controls");
}

// No two play actions (or two menu actions) share a key, whatever is bound.
TEST_F(ControlsScreenTest, TwoActionsNeverShareAKey) {
  Boot();
  OpenControls();
  struct Case {
    const char* button;
    KeyCode key;
  } cases[] = {{"Bind_Shoot_keys", KeyCode::P},        {"Bind_Horizontal-_keys", KeyCode::D},
               {"Bind_Vertical+_keys", KeyCode::S},     {"Bind_Cancel_keys", KeyCode::Return},
               {"Bind_Pause_keys", KeyCode::Escape},    {"Bind_PowerUps_keys", KeyCode::Mouse0}};
  // The cases share one table that is not reset between them, so each clash starts from the
  // bindings the earlier ones left. The whole table is checked after every case, because a swap
  // also changes an entry other than the one clicked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(driver->Click(c.button));
    Step(3);
    InputSystem::Get().InjectKey(c.key, true);
    Step();
    InputSystem::Get().InjectKey(c.key, false);
    Step(3);
    EXPECT_EQ(GamepadManager::instance->topWindow()->name(), "Controls") << "a key being bound closes nothing";
    for (const bool pad : {false, true})
      for (int group : {0, 1}) {
        // A fresh set for each device kind and group: a play action and a menu action may share a
        // key, two of the same group may not.
        std::set<KeyCode> seen;
        for (const Slot& s : Inputs::RebindableSlots()) {
          // Skips slots of the other device kind or group, which have their own pass.
          if (s.controller != pad || bindings::GroupOf(s.entry) != group) continue;
          // Every key of the entry's list on that kind of device, not only the first.
          const InputConfig& t = table();
          std::vector<KeyCode> keys;
          for (const ButtonConfig& b : t.buttons)
            if (b.name == s.entry && s.side == 0) keys = b.keys;
          // An axis has two slots, one for each direction, so "Horizontal-" takes its keys from
          // the negative list.
          for (const AxisConfig& a : t.axes)
            if (a.name == s.entry && s.side != 0) keys = s.side > 0 ? a.positive : a.negative;
          // One list can hold keyboard and controller keys together; only those of the kind being
          // checked count.
          for (KeyCode k : keys)
            if (bindings::IsControllerKey(k) == pad) {
              // insert reports false in second when the key is already in the set, which is the
              // clash being looked for.
              EXPECT_TRUE(seen.insert(k).second) << KeyName(k) << " twice";
            }
        }
      }
  }
}

// The first Boot makes the store ready for writing and the second reads what was put there. Two
// entries are damaged and one is good, to show that each is judged alone: Pause and Shoot fall
// back while Vertical+ keeps I.
TEST_F(ControlsScreenTest, RestoreDefaultsRestoresTheTableAndDamagedEntriesFallBack) {
  Boot();
  Prefs::SetString("binding.Pause.pad", "joystick button 99");   // no such button
  Prefs::SetString("binding.Shoot.keys", "joystick button 2");   // a controller button on the keys
  Prefs::SetString("binding.Vertical+.keys", "i");              // a good one
  Boot();
  OpenControls();
  EXPECT_EQ(Bound("Pause", 0, true), JoystickKey(0, 9));
  EXPECT_EQ(Bound("Shoot", 0, false), KeyCode::Mouse0);
  EXPECT_EQ(Bound("Vertical", 1, false), KeyCode::I);
  EXPECT_FALSE(Prefs::HasKey("binding.Shoot.keys")) << "the damaged entry is dropped";

  ASSERT_TRUE(driver->Click("RestoreDefaults"));
  Step();
  // Read anew from input.json, so a change to the shipped defaults needs no change in this loop.
  const InputConfig defaults = InputConfig::LoadOrDefaults(AssetsDir() / "input.json");
  for (const Slot& s : Inputs::RebindableSlots()) {
    EXPECT_EQ(bindings::Get(table(), s), bindings::Get(defaults, s)) << bindings::StoreKey(s);
    // The stored entry has to go too, or it would override the default again at the next start.
    EXPECT_FALSE(Prefs::HasKey(bindings::StoreKey(s))) << bindings::StoreKey(s);
  }
  EXPECT_EQ(driver->TextOf("Bind_Vertical+_keys"), "UP");
}

}  // namespace
}  // namespace wb::test
