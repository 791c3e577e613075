#pragma once
// Keys the game can ask about: keyboard keys, mouse buttons as keys, and
// controller buttons ("joystick button B" on any controller, "joystick N
// button B" on controller N). Names follow the game's usual spelling
// ("escape", "return", "up", "left shift", "f12", "joystick 1 button 0");
// lookups ignore case and also accept the enum names ("Escape", "UpArrow").
#include <cstdint>
#include <string>
#include <string_view>

namespace wb {

enum class KeyCode : std::uint16_t {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, KeypadEnter,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0 = 100, Mouse1, Mouse2, Mouse3, Mouse4,
  // Controller buttons: any controller first, then controller 1..kMaxJoysticks.
  JoystickButton0 = 128,
};

constexpr int kJoystickButtons = 20;  // buttons numbered 0..19 per controller
constexpr int kMaxJoysticks = 8;      // controllers numbered 1..8
constexpr int kKeyCount = static_cast<int>(KeyCode::JoystickButton0) + (kMaxJoysticks + 1) * kJoystickButtons;

// joystick 0 means "any controller".
constexpr KeyCode JoystickKey(int joystick, int button) {
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + joystick * kJoystickButtons + button);
}
constexpr KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }

// KeyCode::None for a name it does not know.
KeyCode KeyFromName(std::string_view name);
// The usual spelling of a key, which KeyFromName reads back ("" for None).
std::string KeyName(KeyCode key);

}  // namespace wb
