/*
 * Translates between key names and key codes in both directions. KeyFromName tries single
 * characters first, then the table of named keys, then the numbered families (f, alpha, mouse,
 * joystick), and gives None when nothing fits. KeyName goes the other way with the same table and
 * the same enum arithmetic, so both depend on letters, digits, function keys and mouse buttons
 * being consecutive in KeyCode. No state is kept between calls, and matching ignores ASCII case
 * only.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <charconv>
#include <utility>

namespace wb {

namespace {

// KeyFromName accepts either spelling while KeyName returns only name, so "esc" comes back as
// "escape".
struct KeyName {
  KeyCode key;
  std::string_view name;   // the usual spelling
  std::string_view alias;  // enum spelling
};

constexpr std::array kNamed{
    KeyName{KeyCode::Backspace, "backspace", "backspace"},
    KeyName{KeyCode::Tab, "tab", "tab"},
    KeyName{KeyCode::Return, "return", "return"},
    KeyName{KeyCode::Escape, "escape", "esc"},
    KeyName{KeyCode::Space, "space", "space"},
    KeyName{KeyCode::Delete, "delete", "delete"},
    KeyName{KeyCode::KeypadEnter, "enter", "keypadenter"},
    KeyName{KeyCode::UpArrow, "up", "uparrow"},
    KeyName{KeyCode::DownArrow, "down", "downarrow"},
    KeyName{KeyCode::LeftArrow, "left", "leftarrow"},
    KeyName{KeyCode::RightArrow, "right", "rightarrow"},
    KeyName{KeyCode::LeftShift, "left shift", "leftshift"},
    KeyName{KeyCode::RightShift, "right shift", "rightshift"},
    KeyName{KeyCode::LeftControl, "left ctrl", "leftcontrol"},
    KeyName{KeyCode::RightControl, "right ctrl", "rightcontrol"},
    KeyName{KeyCode::LeftAlt, "left alt", "leftalt"},
    KeyName{KeyCode::RightAlt, "right alt", "rightalt"},
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

// Succeeds only if the whole text is a number: "3x" fails because parsing stops before the end,
// and a number too big for int fails through ec. A minus sign is parsed, so callers check the
// range themselves.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// "joystick button 3", "joystick 2 button 3".
KeyCode JoystickFromName(std::string_view name) {
  std::string_view rest = name.substr(9);  // after "joystick "
  int joystick = 0;
  // With no number before "button " the key means any controller and joystick stays 0. A number
  // that is written must be 1 to 8, so "joystick 0 button 3" gives None.
  if (!StartsNoCase(rest, "button ")) {
    std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || !ParseInt(rest.substr(0, space), joystick)) return KeyCode::None;
    rest = rest.substr(space + 1);
    if (!StartsNoCase(rest, "button ") || joystick < 1 || joystick > kMaxJoysticks) return KeyCode::None;
  }
  int button = 0;
  if (!ParseInt(rest.substr(7), button) || button < 0 || button >= kJoystickButtons) return KeyCode::None;
  // "joystick 2 button 3" becomes 128 + 2 * 20 + 3 = 171, and "joystick button 3" becomes 131.
  return JoystickKey(joystick, button);
}

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  if (name.size() == 1) {
    char c = Lower(name[0]);
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    return KeyCode::None;
  }
  for (const auto& k : kNamed)
    if (EqualsNoCase(name, k.name) || EqualsNoCase(name, k.alias)) return k.key;
  int n = 0;
  // These branches share n, but each parses it before reading it. "f13" parses, fails the range,
  // matches no later branch and ends as None.
  if ((name[0] == 'f' || name[0] == 'F') && ParseInt(name.substr(1), n) && n >= 1 && n <= 12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
  if (StartsNoCase(name, "alpha") && ParseInt(name.substr(5), n) && n >= 0 && n <= 9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + n);
  if (StartsNoCase(name, "mouse ") && ParseInt(name.substr(6), n) && n >= 0 && n <= 4) return MouseKey(n);
  if (StartsNoCase(name, "joystick ")) return JoystickFromName(name);
  return KeyCode::None;
}

std::string KeyName(KeyCode key) {
  const int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z) return std::string(1, static_cast<char>('a' + (k - static_cast<int>(KeyCode::A))));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
  if (key >= KeyCode::F1 && key <= KeyCode::F12) return "f" + std::to_string(k - static_cast<int>(KeyCode::F1) + 1);
  for (const auto& n : kNamed)
    if (n.key == key) return std::string(n.name);
  if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4) return "mouse " + std::to_string(k - static_cast<int>(KeyCode::Mouse0));
  const int first = static_cast<int>(KeyCode::JoystickButton0);
  // Undoes JoystickKey: 171 - 128 = 43, and 43 / 20 = 2 with remainder 3 gives "joystick 2 button
  // 3".
  if (k >= first && k < kKeyCount) {
    const int joystick = (k - first) / kJoystickButtons, button = (k - first) % kJoystickButtons;
    return joystick == 0 ? "joystick button " + std::to_string(button)
                         : "joystick " + std::to_string(joystick) + " button " + std::to_string(button);
  }
  return "";
}

}  // namespace wb
