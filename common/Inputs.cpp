/*
 * Answers the game's input questions by finding a named button in the input table and testing its
 * keys one by one. Bound walks the key list, KeyHit decides how a key is read, and AnyJoystick
 * spreads a general controller button over the stored controllers. Awake installs the bindings,
 * and Update keeps the controller list that AnyJoystick needs, so before the first Update its
 * answer is false.
 */
#include "common/Inputs.h"

#include "platform/AssetsDir.h"
#include "platform/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/Singleton.h"
#include "platform/input/Input.h"
#include "common/ArcheryLinks.h"

namespace wb {

Ref<Inputs> Inputs::instance;

const std::vector<Inputs::Action>& Inputs::Actions() {
  static const std::vector<Action> actions = {
      {"Shoot", 0, "Draw and shoot", "Tensar y disparar"},   {"Zoom", 0, "Zoom", "Zoom"},
      {"PowerUps", 0, "Power-ups", "Potenciadores"},           {"Pause", 0, "Pause", "Pausa"},
      {"Horizontal", -1, "Look left", "Mirar a la izquierda"},
      {"Horizontal", 1, "Look right", "Mirar a la derecha"}, {"Vertical", 1, "Look up", "Mirar arriba"},
      {"Vertical", -1, "Look down", "Mirar abajo"},           {"Submit", 0, "Menu: choose", "Menú: elegir"},
      {"Cancel", 0, "Menu: back", "Menú: volver"}};
  return actions;
}

// Slots come in pairs in the order of Actions: action i has its key at 2i and its controller
// button at 2i + 1, so Zoom (1) owns slots 2 and 3 of the 20.
std::vector<bindings::Slot> Inputs::RebindableSlots() {
  std::vector<bindings::Slot> out;
  for (const Action& a : Actions()) {
    out.push_back({a.entry, a.side, false});
    out.push_back({a.entry, a.side, true});
  }
  return out;
}

InputConfig Inputs::StoredTable() {
  return bindings::Load(InputConfig::LoadOrDefaults(AssetsDir() / "input.json"), RebindableSlots());
}

void Inputs::Awake() {
  links_ = &ArcheryLinks::Get();
  // Read before the claim, which takes instance by reference and may fill it; afterwards the first
  // object could not be told from a later one.
  const bool first = !instance;
  // Once a run, before anything reads the devices: the player's own bindings.
  if (ClaimPersistentInstance(instance, this) && first) InputSystem::Get().SetConfig(StoredTable());
}

void Inputs::Update() {
  const auto& names = Input::GetJoystickNames();
  if (!hasInputs) {
    inputs = names;
    hasInputs = true;
    Log::Info("controllers connected: {}", inputs.size());
    return;
  }
  inputs = names;  // same length most frames: the copy reuses its storage
}

bool Inputs::AnyJoystick(int button, bool down) const {
  if (!hasInputs || button < 0 || button >= kJoystickButtons) return false;
  if (inputs.size() != Input::GetJoystickNames().size()) return false;
  const int count = static_cast<int>(inputs.size());
  // Controllers count from 1, not 0, and any beyond kMaxJoysticks are left out.
  for (int j = 1; j <= count && j <= kMaxJoysticks; ++j) {
    KeyCode key = JoystickKey(j, button);
    if (down ? Input::GetKeyDown(key) : Input::GetKey(key)) return true;
  }
  return false;
}

bool Inputs::GetJoystickButton(int button) const { return AnyJoystick(button, false); }
bool Inputs::GetJoystickButtonDown(int button) const { return AnyJoystick(button, true); }

bool Inputs::KeyHit(KeyCode key, bool down, bool mouse) const {
  const int code = static_cast<int>(key);
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse4))
    return mouse && (down ? Input::GetKeyDown(key) : Input::GetKey(key));
  if (!bindings::IsControllerKey(key)) return down ? Input::GetKeyDown(key) : Input::GetKey(key);
  const int number = code - static_cast<int>(KeyCode::JoystickButton0);
  if (number >= kJoystickButtons) return down ? Input::GetKeyDown(key) : Input::GetKey(key);  // one controller's
  // A held trigger counts from its first travel, as its axis does.
  if (!down && number == 7 && Input::GetAxisRaw("RT") != 0) return true;
  // The axes widen only the held question. No earlier axis value is kept here, so a press comes
  // from the button alone.
  if (!down && number == 6 && Input::GetAxisRaw("LT") != 0) return true;
  return AnyJoystick(number, down);
}

// The first entry with the name decides, even when none of its keys is hit; an unknown name counts
// as not pressed.
bool Inputs::Bound(std::string_view button, bool down, bool mouse, bool padOnly) const {
  for (const ButtonConfig& b : InputSystem::Get().config().buttons) {
    if (b.name != button) continue;
    for (KeyCode k : b.keys)
      if ((!padOnly || bindings::IsControllerKey(k)) && KeyHit(k, down, mouse)) return true;
    return false;
  }
  return false;
}

// Reads Fire1 and the trigger axis directly, so the Shoot binding does not change it, and it stays
// true while held.
bool Inputs::Acept() const { return Input::GetButton("Fire1") || Input::GetAxisRaw("RT") != 0; }

bool Inputs::Cancel() const {
  // links_ is set in Awake; the null test covers a question asked before that.
  if (links_ && links_->tutorial) return false;
  return Bound("Cancel", true, true);
}

bool Inputs::Shoot() const { return Bound("Shoot", false, testPC); }

bool Inputs::Zoom() const { return Bound("Zoom", false, testPC); }

// The keyboard's power-up key is read as a press by the power-up window itself.
bool Inputs::PowerUps() const { return Bound("PowerUps", false, false, true); }

bool Inputs::Pause() const {
  if (links_ && links_->tutorial) return false;
  return Bound("Pause", true, true);
}

}  // namespace wb
