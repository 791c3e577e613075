/*
 * Forwards static input queries to the one InputSystem instance, so callers need no object and no
 * input state is held here. Key and mouse queries end in the same three calls: MouseKey turns a
 * button number into a key code, Key does so for a key name, and a KeyCode passes straight
 * through. Axis and button names go on as text for InputSystem to resolve.
 */
#include "platform/input/Input.h"

#include "platform/Log.h"
#include "platform/input/InputSystem.h"

namespace wb {

namespace {
InputSystem& In() { return InputSystem::Get(); }

// A misspelt key name reads as never pressed; say so once.
KeyCode Key(std::string_view name) {
  KeyCode k = KeyFromName(name);
  // The name is part of the id, so two different misspellings get separate ids. The query still
  // goes ahead, with KeyCode::None.
  if (k == KeyCode::None) Log::Once(std::string("key:").append(name), std::string("unknown key name '").append(name).append("'"));
  return k;
}
}  // namespace

int Input::touchCount() { return static_cast<int>(In().touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& t = In().touches();
  // The size is cast to int so that -1 is compared as a negative number. With two touches, 0 and 1
  // are valid and 2 is not.
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return In().touches(); }

bool Input::GetMouseButton(int b) { return In().GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return In().GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return In().GetKeyUp(MouseKey(b)); }
Vector2 Input::mousePosition() { return In().mousePosition(); }
Vector2 Input::mouseDelta() { return In().mouseDelta(); }
float Input::mouseScrollDelta() { return In().mouseScroll(); }

bool Input::GetKey(KeyCode k) { return In().GetKey(k); }
bool Input::GetKeyDown(KeyCode k) { return In().GetKeyDown(k); }
bool Input::GetKeyUp(KeyCode k) { return In().GetKeyUp(k); }
bool Input::GetKey(std::string_view n) { return In().GetKey(Key(n)); }
bool Input::GetKeyDown(std::string_view n) { return In().GetKeyDown(Key(n)); }
bool Input::GetKeyUp(std::string_view n) { return In().GetKeyUp(Key(n)); }
bool Input::anyKey() { return In().anyKey(); }
bool Input::anyKeyDown() { return In().anyKeyDown(); }

float Input::GetAxis(std::string_view n) { return In().GetAxis(n); }
float Input::GetAxisRaw(std::string_view n) { return In().GetAxisRaw(n); }
bool Input::GetButton(std::string_view n) { return In().GetButton(n); }
bool Input::GetButtonDown(std::string_view n) { return In().GetButtonDown(n); }
bool Input::GetButtonUp(std::string_view n) { return In().GetButtonUp(n); }

const std::vector<std::string>& Input::GetJoystickNames() { return In().joystickNames(); }

void Input::SetCursorLocked(bool locked) { In().SetCursorLocked(locked); }
bool Input::cursorLocked() { return In().cursorLocked(); }

}  // namespace wb
