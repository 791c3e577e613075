#pragma once
// The input table: which keys, sticks and mouse motions make each named axis
// and button, and how controller buttons and axes are numbered. Loaded from
// assets/input.json; a missing or bad file logs one line and the built-in
// table (Defaults) is used instead.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace wb {

struct AxisConfig {
  std::string name;
  std::vector<KeyCode> positive, negative;  // keys (controller buttons too)
  int joystickAxis = -1;  // controller axis number; -1 none
  int mouseAxis = -1;     // 0 motion x, 1 motion y, 2 wheel; -1 none
  float sensitivity = 3;  // keys: units per second towards the target; stick/mouse: scale
  float gravity = 3;      // keys: units per second back to 0 when released
  float dead = 0.001f;    // stick values below this read 0; the rest is rescaled to 0..1
  bool snap = true;       // keys: pressing the opposite way starts from 0
  bool invert = false;
};

struct ButtonConfig {
  std::string name;
  std::vector<KeyCode> keys;
};

struct InputConfig {
  std::vector<AxisConfig> axes;
  std::vector<ButtonConfig> buttons;
  // Controller buttons by the backend's own names ("a", "dpup", "righttrigger", ...)
  // -> button number; axes ("leftx", "righttrigger", ...) -> axis number.
  std::vector<std::pair<std::string, int>> controllerButtons;
  std::vector<std::pair<std::string, int>> controllerAxes;
  // A trigger pressed past this also counts as its button (6 left, 7 right).
  float triggerButtonThreshold = 0.5f;

  static InputConfig Defaults();
  // Parses the table's JSON text; false (out untouched) with a reason on a bad table.
  static bool Parse(std::string_view text, InputConfig& out, std::string* error);
  // The table in `path`, or Defaults() after one log line.
  static InputConfig LoadOrDefaults(const std::filesystem::path& path);

  int ControllerButton(std::string_view deviceName) const;  // -1 when not in the table
  int ControllerAxis(std::string_view deviceName) const;
};

}  // namespace wb
