/*
 * Answers the game's input questions from joystick buttons, axes, keys and, with testPC, the
 * mouse. Update stores the controller names, and AnyJoystick compares that list with the current
 * one before it trusts a button. Awake fetches the links that Cancel needs.
 */
#include "common/Inputs.h"

#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/input/Input.h"
#include "common/ArcheryLinks.h"

namespace wb {

Ref<Inputs> Inputs::instance;

void Inputs::Awake() {
  links_ = &ArcheryLinks::Get();
  ClaimPersistentInstance(instance, this);
}

void Inputs::Update() {
  const auto& names = Input::GetJoystickNames();
  if (!hasInputs) {
    inputs = names;
    hasInputs = true;
    Log::Info("controllers connected: {}", inputs.size());
    // The first Update only stores and logs the list; until then hasInputs is false and joystick
    // buttons read as not pressed.
    return;
  }
  inputs = names;  // same length most frames: the copy reuses its storage
}

bool Inputs::AnyJoystick(int button, bool down) const {
  if (!hasInputs || button < 0 || button >= kJoystickButtons) return false;
  // With one stored name and two current ones the answer is false until Update copies the new
  // list.
  if (inputs.size() != Input::GetJoystickNames().size()) return false;
  const int count = static_cast<int>(inputs.size());
  // Joysticks are numbered from 1, so two names test joysticks 1 and 2; those above kMaxJoysticks
  // are ignored.
  for (int j = 1; j <= count && j <= kMaxJoysticks; ++j) {
    KeyCode key = JoystickKey(j, button);
    if (down ? Input::GetKeyDown(key) : Input::GetKey(key)) return true;
  }
  return false;
}

bool Inputs::GetJoystickButton(int button) const { return AnyJoystick(button, false); }
bool Inputs::GetJoystickButtonDown(int button) const { return AnyJoystick(button, true); }

bool Inputs::Acept() const { return Input::GetButton("Fire1") || Input::GetAxisRaw("RT") != 0; }

bool Inputs::Cancel() const {
  // While a tutorial is linked, neither the button nor Escape cancels.
  if (links_ && links_->tutorial) return false;
  return GetJoystickButtonDown(1) || Input::GetKeyDown(KeyCode::Escape);
}

bool Inputs::Shoot() const {
  return Input::GetAxisRaw("RT") != 0 || GetJoystickButton(0) || GetJoystickButton(7) ||
         (testPC && Input::GetMouseButton(0));
}

bool Inputs::Zoom() const {
  return Input::GetAxisRaw("LT") != 0 || GetJoystickButton(6) || (testPC && Input::GetMouseButton(1));
}

bool Inputs::PowerUps() const { return GetJoystickButton(3); }

}  // namespace wb
