/*
 * Captures a new key or button for a chosen slot, stores it and reports the result in two
 * languages. Choose starts the wait and deafens the menus; Update then counts the time and polls
 * PressedKey, and Bind edits a copy of the input table, installs it and saves it. After a bind the
 * menus stay deaf until all keys are up. waiting_ holds the slot index or -1, and releasing_ marks
 * that last phase; a capture must end through one of these paths or the menus stay held.
 */
#include "menus/ControlsMenu.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "common/Inputs.h"
#include "menus/GamepadManager.h"
#include "platform/AssetsDir.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

// Without a profile the texts are English.
bool English() { return !Game_Manager::instance || Game_Manager::instance->EN; }

// Both switches go together: capturing keeps GamepadManager from reading cancel, and the event
// system flag stops focus navigation.
void HoldMenus(bool hold) {
  if (GamepadManager::instance) GamepadManager::instance->capturing = hold;
  ui::UiSystem::Get().eventSystem().sendNavigationEvents = !hold;
}

}  // namespace

void ControlsMenu::Start() {
  defaults_ = InputConfig::LoadOrDefaults(AssetsDir() / "input.json");
  Show();
}

void ControlsMenu::Choose(int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return;
  // Choosing another slot during a wait moves the wait there and restarts its time.
  waiting_ = slot;
  waited_ = 0;
  skipFrames_ = 1;  // the press that chose the slot is not its new key
  HoldMenus(true);
  if (slots[slot].controller)
    Say("Press a controller button for ", "Pulsa un botón del mando para ", Describe(slots[slot], English()));
  else
    Say("Press a key or mouse button for ", "Pulsa una tecla o un botón del ratón para ", Describe(slots[slot], English()));
}

void ControlsMenu::RestoreDefaults() {
  // Ends a running wait first, so a late key press cannot change the restored table.
  EndCapture();
  InputSystem::Get().SetConfig(defaults_);
  bindings::Save(defaults_, defaults_, Inputs::RebindableSlots());
  Say("The default controls are back.", "Vuelven los controles de siempre.");
  Show();
}

void ControlsMenu::Update() {
  if (releasing_) {
    // Until the new key is let go the menus stay deaf to it (Escape bound here closes nothing).
    if (!Input::anyKey()) {
      releasing_ = false;
      HoldMenus(false);
    }
    return;
  }
  if (waiting_ < 0) return;
  if (skipFrames_ > 0) {
    --skipFrames_;
    return;
  }
  // Unscaled, so the wait also runs out while the game is paused.
  waited_ += Time::unscaledDeltaTime();
  if (waited_ > waitSeconds) {
    EndCapture();
    Say("Nothing pressed; the binding stays.", "No se pulsó nada; el control no cambia.");
    return;
  }
  const KeyCode key = PressedKey(slots[waiting_].controller);
  if (key != KeyCode::None) Bind(key);
}

// If several keys go down in one frame, the lowest code wins. The keyboard scan runs on through
// Mouse4, which is how mouse buttons are found.
KeyCode ControlsMenu::PressedKey(bool controller) const {
  if (controller) {
    for (int b = 0; b < kJoystickButtons; ++b)
      if (Input::GetKeyDown(JoystickKey(0, b))) return JoystickKey(0, b);
    return KeyCode::None;
  }
  // F12 stays the screenshot key.
  for (int k = 1; k <= static_cast<int>(KeyCode::Mouse4); ++k)
    if (k != static_cast<int>(KeyCode::F12) && Input::GetKeyDown(static_cast<KeyCode>(k))) return static_cast<KeyCode>(k);
  return KeyCode::None;
}

void ControlsMenu::Bind(KeyCode key) {
  // Copied before waiting_ is reset, as the index is gone after that.
  const bindings::Slot slot = slots[waiting_];
  waiting_ = -1;
  // The menus are still held from Choose; Update frees them once no key is down.
  releasing_ = true;
  InputConfig table = InputSystem::Get().config();
  std::optional<bindings::Slot> from = bindings::Set(table, slot, key, Inputs::RebindableSlots());
  InputSystem::Get().SetConfig(table);
  bindings::Save(table, defaults_, Inputs::RebindableSlots());
  const bool en = English();
  // from is the slot that had the key before. If A had E, B had Q and Q is now bound to A, the
  // notice says that Q was on B, which now has E; that last key is read from the edited table.
  if (from)
    Say("Swapped: ", "Intercambiado: ",
        DisplayName(key) + (en ? " was on " : " estaba en ") + Describe(*from, en) + (en ? ", which now has " : ", que ahora tiene ") +
            DisplayName(bindings::Get(table, *from)));
  else
    Say("Bound: ", "Asignado: ", Describe(slot, en) + " = " + DisplayName(key));
  Show();
}

void ControlsMenu::EndCapture() {
  waiting_ = -1;
  releasing_ = false;
  HoldMenus(false);
}

void ControlsMenu::Show() {
  const InputConfig& table = InputSystem::Get().config();
  // Slots and labels pair up by index; extras in the longer list are left alone.
  for (std::size_t i = 0; i < slots.size() && i < labels.size(); ++i)
    if (labels[i]) labels[i]->text = DisplayName(bindings::Get(table, slots[i]));
}

void ControlsMenu::Say(const char* english, const char* spanish, const std::string& extra) {
  if (notice) notice->text = std::string(English() ? english : spanish) + extra;
}

std::string ControlsMenu::Describe(const bindings::Slot& slot, bool english) {
  for (const Inputs::Action& a : Inputs::Actions())
    if (a.entry == slot.entry && a.side == slot.side) return english ? a.english : a.spanish;
  // A slot without a matching action shows its raw entry name.
  return slot.entry;
}

std::string ControlsMenu::DisplayName(KeyCode key) const {
  if (key == KeyCode::None) return "-";
  if (bindings::IsControllerKey(key)) {
    // The remainder drops the pad and leaves the button's number: an offset of kJoystickButtons +
    // 3 gives 3.
    const int button = (static_cast<int>(key) - static_cast<int>(KeyCode::JoystickButton0)) % kJoystickButtons;
    // The shoulders and triggers by the short names printed on most pads.
    static constexpr std::pair<std::string_view, const char*> kShort[] = {
        {"lefttrigger", "LT"}, {"righttrigger", "RT"}, {"leftshoulder", "LB"}, {"rightshoulder", "RB"}};
    for (const auto& [name, number] : InputSystem::Get().config().controllerButtons)
      if (number == button) {
        for (const auto& [device, label] : kShort)
          if (name == device) return label;
        std::string n = name;
        // toupper is undefined for negative values, which a plain char can hold, so the cast comes
        // first.
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return n;
      }
    // A button without a name in the table shows its number, such as #7.
    return "#" + std::to_string(button);
  }
  std::string n = KeyName(key);
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n;
}

}  // namespace wb
