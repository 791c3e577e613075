#pragma once
// The input table: which keys, sticks and mouse motions make each named axis
// and button, and how controller buttons and axes are numbered. Loaded from
// input.json in the assets folder (AssetsDir); a missing or bad file (or one
// over its size and count limits) logs one line and the built-in table
// (Defaults) is used instead. A number outside its range below logs one line
// and reads as if absent: the built-in table's value for an axis of that
// name, else the field's default.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace wb {

constexpr int kControllerAxes = 8;  // axes numbered 0..7 per controller

struct AxisConfig {
  std::string name;
  std::vector<KeyCode> positive, negative;  // keys (controller buttons too); up to kMaxKeys each
  int joystickAxis = -1;  // controller axis number 0..7; -1 none
  int mouseAxis = -1;     // 0 motion x, 1 motion y, 2 wheel; -1 none
  float sensitivity = 3;  // 0..100; keys: units per second towards the target; stick/mouse: scale
  float gravity = 3;      // 0..100; keys: units per second back to 0 when released
  float dead = 0.001f;    // 0..0.95; stick values below this read 0; the rest is rescaled to 0..1
  bool snap = true;       // keys: pressing the opposite way starts from 0
  bool invert = false;
};

struct ButtonConfig {
  std::string name;
  std::vector<KeyCode> keys;
};

struct InputConfig {
  std::vector<AxisConfig> axes;        // up to kMaxEntries
  std::vector<ButtonConfig> buttons;   // up to kMaxEntries
  // Controller buttons by the backend's own names ("a", "dpup", "righttrigger", ...)
  // -> button number 0..kJoystickButtons-1; axes ("leftx", "righttrigger", ...)
  // -> axis number 0..7. Up to kMaxEntries each.
  std::vector<std::pair<std::string, int>> controllerButtons;
  std::vector<std::pair<std::string, int>> controllerAxes;
  // 0.05..0.95: a trigger pressed past this also counts as its button (6 left, 7 right).
  float triggerButtonThreshold = 0.5f;

  static constexpr std::size_t kMaxFileBytes = 1u << 20;
  static constexpr std::size_t kMaxEntries = 64;  // axes, buttons, numbered names
  static constexpr std::size_t kMaxKeys = 16;     // keys of one axis side or button
  static constexpr std::size_t kMaxNameBytes = 64;

  static InputConfig Defaults();
  // Parses the table's JSON text; false (out untouched) with a reason on a bad table.
  static bool Parse(std::string_view text, InputConfig& out, std::string* error);
  // The table in `path`, or Defaults() after one log line.
  static InputConfig LoadOrDefaults(const std::filesystem::path& path);

  int ControllerButton(std::string_view deviceName) const;  // -1 when not in the table
  int ControllerAxis(std::string_view deviceName) const;
};

}  // namespace wb
