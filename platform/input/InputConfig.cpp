#include "platform/input/InputConfig.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <type_traits>

#include "platform/Json.h"
#include "platform/Log.h"

namespace wb {

// Keys by their names ("left ctrl", "joystick button 0"); an unknown name rejects the table.
void from_json(const Json& j, KeyCode& out) {
  const std::string name = j.get<std::string>();
  out = KeyFromName(name);
  if (out == KeyCode::None) throw std::invalid_argument("unknown key '" + name + "'");
}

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

// A number of the table in [lo, hi], or `fallback` after one log line. Read
// as a double first, so 1e30 is not cast into an int or a float before it is
// checked. A value that is not a number throws (the table is refused).
template <class T>
T InRange(const Json& v, std::string_view what, T lo, T hi, T fallback) {
  if (!v.is_number()) throw std::invalid_argument(std::string(what) + " is not a number");
  double d = v.get<double>();
  bool whole = !std::is_integral_v<T> || std::floor(d) == d;
  if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi) && whole) return static_cast<T>(d);
  Log::Warn("input table: {} is {}, outside {}..{}; using {}", what, v.dump(), lo, hi, fallback);
  return fallback;
}

// The field when present (checked by InRange), else `fallback`.
template <class T>
T Bounded(const Json& j, const char* field, T lo, T hi, T fallback, std::string_view where) {
  auto it = j.find(field);
  return it == j.end() ? fallback : InRange(*it, std::string(where) + " " + field, lo, hi, fallback);
}

// Throws when a list or a name is over its limit: the table is refused whole.
void CheckCount(const Json& list, std::size_t max, std::string_view what) {
  if (!list.is_array() && !list.is_object()) throw std::invalid_argument(std::string(what) + " is not a list");
  if (list.size() > max)
    throw std::invalid_argument(std::string(what) + " has " + std::to_string(list.size()) + " entries, at most " +
                                std::to_string(max));
}

std::string Name(const Json& j) {
  std::string name = j.at("name").get<std::string>();
  if (name.empty() || name.size() > InputConfig::kMaxNameBytes)
    throw std::invalid_argument("a name of " + std::to_string(name.size()) + " bytes (1.." +
                                std::to_string(InputConfig::kMaxNameBytes) + ")");
  return name;
}

// A key list of at most kMaxKeys names; absent: `fallback`.
std::vector<KeyCode> KeyList(const Json& j, const char* field, const std::vector<KeyCode>& fallback) {
  auto it = j.find(field);
  if (it == j.end()) return fallback;
  CheckCount(*it, InputConfig::kMaxKeys, field);
  return it->get<std::vector<KeyCode>>();
}

using Numbering = std::vector<std::pair<std::string, int>>;

// Controller numbering by the backend's names, in name order, numbers
// 0..count-1; a number out of range leaves its name unmapped.
Numbering ReadNumbering(const Json& j, const char* what, int count) {
  CheckCount(j, InputConfig::kMaxEntries, what);
  if (!j.is_object()) throw std::invalid_argument(std::string(what) + " numbering is not an object");
  Numbering out;
  for (const auto& [name, number] : j.items()) {
    int n = InRange(number, std::string(what) + " '" + name + "'", 0, count - 1, -1);
    if (n >= 0) out.emplace_back(name, n);
  }
  return out;
}

// The table's "controller" object: its numbering and the trigger threshold;
// what it leaves out keeps the built-in table's.
struct ControllerConfig {
  Numbering buttons, axes;
  float triggerButtonThreshold = 0.5f;
};

void from_json(const Json& j, ControllerConfig& out) {
  const InputConfig d = InputConfig::Defaults();
  out.buttons = j.contains("buttons") ? ReadNumbering(j.at("buttons"), "controller button", kJoystickButtons)
                                      : d.controllerButtons;
  out.axes = j.contains("axes") ? ReadNumbering(j.at("axes"), "controller axis", kControllerAxes) : d.controllerAxes;
  out.triggerButtonThreshold =
      Bounded(j, "triggerButtonThreshold", 0.05f, 0.95f, d.triggerButtonThreshold, "controller");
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
      // Play actions: a trigger's button also answers to its axis (Inputs).
      {"Shoot", Keys({"mouse 0", "joystick button 7", "joystick button 0"})},
      {"Zoom", Keys({"mouse 1", "joystick button 6"})},
      {"Pause", Keys({"escape", "joystick button 9", "joystick button 1"})},
      {"PowerUps", Keys({"p", "joystick button 3"})},
  };
  c.controllerButtons = {{"a", 0},          {"b", 1},           {"x", 2},         {"y", 3},
                         {"leftshoulder", 4}, {"rightshoulder", 5}, {"lefttrigger", 6}, {"righttrigger", 7},
                         {"back", 8},       {"start", 9},       {"leftstick", 10}, {"rightstick", 11},
                         {"dpup", 12},      {"dpdown", 13},     {"dpleft", 14},   {"dpright", 15},
                         {"guide", 16}};
  c.controllerAxes = {{"leftx", 0}, {"lefty", 1}, {"rightx", 2}, {"righty", 3}, {"lefttrigger", 4}, {"righttrigger", 5}};
  return c;
}

// Each field of an axis, in one place with its range. A field that is
// absent or out of range reads as the built-in axis of that name, else as
// AxisConfig's default.
void from_json(const Json& j, AxisConfig& a) {
  a = AxisConfig{};
  a.name = Name(j);
  for (const AxisConfig& builtIn : InputConfig::Defaults().axes)
    if (builtIn.name == a.name) a = builtIn;
  const AxisConfig d = a;
  const std::string where = "axis '" + a.name + "'";
  a.positive = KeyList(j, "positive", d.positive);
  a.negative = KeyList(j, "negative", d.negative);
  a.joystickAxis = Bounded(j, "joystickAxis", -1, kControllerAxes - 1, d.joystickAxis, where);
  a.mouseAxis = Bounded(j, "mouseAxis", -1, 2, d.mouseAxis, where);
  a.sensitivity = Bounded(j, "sensitivity", 0.0f, 100.0f, d.sensitivity, where);
  a.gravity = Bounded(j, "gravity", 0.0f, 100.0f, d.gravity, where);
  a.dead = Bounded(j, "dead", 0.0f, 0.95f, d.dead, where);
  a.snap = j.value("snap", d.snap);
  a.invert = j.value("invert", d.invert);
}

void from_json(const Json& j, ButtonConfig& b) {
  b.name = Name(j);
  b.keys = KeyList(j, "keys", {});
}

// A table key missing from the file keeps the built-in table's entry.
void from_json(const Json& j, InputConfig& out) {
  const InputConfig d = InputConfig::Defaults();
  if (!j.is_object()) throw std::invalid_argument("the table is not an object");
  if (auto it = j.find("axes"); it != j.end()) CheckCount(*it, InputConfig::kMaxEntries, "axes");
  if (auto it = j.find("buttons"); it != j.end()) CheckCount(*it, InputConfig::kMaxEntries, "buttons");
  out.axes = j.value("axes", d.axes);
  out.buttons = j.value("buttons", d.buttons);
  ControllerConfig controller{d.controllerButtons, d.controllerAxes, d.triggerButtonThreshold};
  controller = j.value("controller", controller);
  out.controllerButtons = std::move(controller.buttons);
  out.controllerAxes = std::move(controller.axes);
  out.triggerButtonThreshold = controller.triggerButtonThreshold;
}

bool InputConfig::Parse(std::string_view text, InputConfig& out, std::string* error) {
  return JsonText::ParseInto(text, out, error);
}

InputConfig InputConfig::LoadOrDefaults(const std::filesystem::path& path) {
  InputConfig c;
  if (JsonText::ReadFile(path, c, "input table", "the built-in table", kMaxFileBytes)) return c;
  return Defaults();
}

int InputConfig::ControllerButton(std::string_view deviceName) const { return Lookup(controllerButtons, deviceName); }
int InputConfig::ControllerAxis(std::string_view deviceName) const { return Lookup(controllerAxes, deviceName); }

}  // namespace wb
