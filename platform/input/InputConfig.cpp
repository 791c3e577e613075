#include "platform/input/InputConfig.h"

#include <fstream>
#include <sstream>

#include "platform/Json.h"
#include "platform/Log.h"

namespace wb {

namespace {

std::vector<KeyCode> Keys(std::initializer_list<std::string_view> names) {
  std::vector<KeyCode> out;
  for (auto n : names) out.push_back(KeyFromName(n));
  return out;
}

AxisConfig KeyStickAxis(std::string name, std::initializer_list<std::string_view> neg,
                        std::initializer_list<std::string_view> pos, int stick, bool invert) {
  AxisConfig a;
  a.name = std::move(name);
  a.negative = Keys(neg);
  a.positive = Keys(pos);
  a.joystickAxis = stick;
  a.dead = 0.19f;
  a.invert = invert;
  return a;
}

AxisConfig MouseAxis(std::string name, int axis) {
  AxisConfig a;
  a.name = std::move(name);
  a.mouseAxis = axis;
  a.sensitivity = 0.1f;
  a.gravity = 0;
  a.dead = 0;
  return a;
}

AxisConfig TriggerAxis(std::string name, int stick) {
  AxisConfig a;
  a.name = std::move(name);
  a.joystickAxis = stick;
  a.sensitivity = 1;
  a.dead = 0.1f;
  return a;
}

bool ReadKeys(const Json& j, const char* field, std::vector<KeyCode>& out, std::string* error) {
  if (!j.contains(field)) return true;
  out.clear();
  for (const auto& n : j.at(field)) {
    KeyCode k = KeyFromName(n.get<std::string>());
    if (k == KeyCode::None) {
      if (error) *error = "unknown key '" + n.get<std::string>() + "'";
      return false;
    }
    out.push_back(k);
  }
  return true;
}

bool ReadAxis(const Json& j, AxisConfig& a, std::string* error) {
  a.name = j.at("name").get<std::string>();
  if (!ReadKeys(j, "positive", a.positive, error) || !ReadKeys(j, "negative", a.negative, error)) return false;
  a.joystickAxis = j.value("joystickAxis", a.joystickAxis);
  a.mouseAxis = j.value("mouseAxis", a.mouseAxis);
  a.sensitivity = j.value("sensitivity", a.sensitivity);
  a.gravity = j.value("gravity", a.gravity);
  a.dead = j.value("dead", a.dead);
  a.snap = j.value("snap", a.snap);
  a.invert = j.value("invert", a.invert);
  return true;
}

void ReadNumbering(const Json& j, const char* field, std::vector<std::pair<std::string, int>>& out) {
  if (!j.contains(field)) return;
  out.clear();
  for (const auto& [k, v] : j.at(field).items()) out.emplace_back(k, v.get<int>());
}

int Lookup(const std::vector<std::pair<std::string, int>>& table, std::string_view name) {
  for (const auto& [n, v] : table)
    if (n == name) return v;
  return -1;
}

}  // namespace

InputConfig InputConfig::Defaults() {
  InputConfig c;
  c.axes = {
      KeyStickAxis("Horizontal", {"left", "a", "joystick button 14"}, {"right", "d", "joystick button 15"}, 0, false),
      // The stick reports down as positive; the game wants up.
      KeyStickAxis("Vertical", {"down", "s", "joystick button 13"}, {"up", "w", "joystick button 12"}, 1, true),
      MouseAxis("Mouse X", 0),
      MouseAxis("Mouse Y", 1),
      MouseAxis("Mouse ScrollWheel", 2),
      TriggerAxis("LT", 4),
      TriggerAxis("RT", 5),
  };
  c.buttons = {
      {"Fire1", Keys({"left ctrl", "mouse 0", "joystick button 0"})},
      {"Fire2", Keys({"left alt", "mouse 1", "joystick button 1"})},
      {"Fire3", Keys({"left shift", "mouse 2", "joystick button 2"})},
      {"Jump", Keys({"space", "joystick button 3"})},
      {"Submit", Keys({"return", "enter", "joystick button 0"})},
      {"Cancel", Keys({"escape", "joystick button 1"})},
  };
  c.controllerButtons = {{"a", 0},          {"b", 1},           {"x", 2},         {"y", 3},
                         {"leftshoulder", 4}, {"rightshoulder", 5}, {"lefttrigger", 6}, {"righttrigger", 7},
                         {"back", 8},       {"start", 9},       {"leftstick", 10}, {"rightstick", 11},
                         {"dpup", 12},      {"dpdown", 13},     {"dpleft", 14},   {"dpright", 15},
                         {"guide", 16}};
  c.controllerAxes = {{"leftx", 0}, {"lefty", 1}, {"rightx", 2}, {"righty", 3}, {"lefttrigger", 4}, {"righttrigger", 5}};
  return c;
}

bool InputConfig::Parse(std::string_view text, InputConfig& out, std::string* error) {
  Json j;
  if (!JsonText::Parse(text, j, error)) return false;
  InputConfig c = Defaults();
  try {
    if (j.contains("axes")) {
      c.axes.clear();
      for (const auto& a : j.at("axes")) {
        AxisConfig axis;
        if (!ReadAxis(a, axis, error)) return false;
        c.axes.push_back(std::move(axis));
      }
    }
    if (j.contains("buttons")) {
      c.buttons.clear();
      for (const auto& b : j.at("buttons")) {
        ButtonConfig button{b.at("name").get<std::string>(), {}};
        if (!ReadKeys(b, "keys", button.keys, error)) return false;
        c.buttons.push_back(std::move(button));
      }
    }
    if (j.contains("controller")) {
      ReadNumbering(j.at("controller"), "buttons", c.controllerButtons);
      ReadNumbering(j.at("controller"), "axes", c.controllerAxes);
      c.triggerButtonThreshold = j.at("controller").value("triggerButtonThreshold", c.triggerButtonThreshold);
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  out = std::move(c);
  return true;
}

InputConfig InputConfig::LoadOrDefaults(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string error = "cannot read the file";
  InputConfig c = Defaults();
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    if (Parse(ss.str(), c, &error)) return c;
  }
  Log::Warn("input table {}: {}; using the built-in table", path.string(), error);
  return Defaults();
}

int InputConfig::ControllerButton(std::string_view deviceName) const { return Lookup(controllerButtons, deviceName); }
int InputConfig::ControllerAxis(std::string_view deviceName) const { return Lookup(controllerAxes, deviceName); }

}  // namespace wb
