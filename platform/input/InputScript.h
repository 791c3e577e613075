#pragma once
// A recorded or hand-written input session, replayed through the same
// injection path the devices use (--input-script FILE).
//
// Format: plain text, one event a line: the frame number (0 = the first frame
// after the script starts), then the event. Blank lines and everything after
// '#' are ignored. Positions are reference-resolution pixels (1920 x 1080,
// origin bottom left, y up). Events:
//
//   <frame> key down|up <key name>             key down Escape / key up Return
//   <frame> button down|up <button or key>     button down Fire1 / button down joystick 1 button 0
//   <frame> axis <axis name> <value>           axis Horizontal 0.5 (held until changed)
//   <frame> touch down|move <id> <x> <y>       touch down 0 960 540
//   <frame> touch up|cancel <id> [<x> <y>]     touch up 0
//   <frame> mouse down|up <button> <x> <y>     mouse down 0 960 540
//   <frame> mouse move <x> <y>                 mouse move 100 200
//   <frame> mouse scroll <delta>               mouse scroll -1
//   <frame> controller add <id> <name>         controller add 1 Xbox Controller
//   <frame> controller remove <id>
//   <frame> controller button <id> <button> down|up
//   <frame> controller axis <id> <axis> <value>
//
// Lines must be in frame order. A line it cannot read (or longer than
// kMaxLineBytes) is reported with its line number and skipped; the rest still
// plays. Only the first kMaxErrors such lines are kept, then one line that
// counts the rest. A file over kMaxFileBytes is refused whole.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class InputSystem;

struct InputScriptEvent {
  enum Kind { Key, Button, Axis, TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, MouseScroll,
              ControllerAdd, ControllerRemove, ControllerButton, ControllerAxis };
  int frame = 0;
  Kind kind = Key;
  bool down = false;
  int id = 0;       // finger, mouse button, controller device id
  int number = 0;   // controller button or axis
  float x = 0, y = 0, value = 0;
  std::string name; // key, button, axis or controller name
};

struct InputScriptError {
  int line = 0;
  std::string text;
};

class InputScript {
 public:
  // An hour of 60 fps mouse motion is about 7 MB of text.
  static constexpr std::size_t kMaxFileBytes = 16u << 20;
  static constexpr std::size_t kMaxLineBytes = 1024;
  static constexpr std::size_t kMaxErrors = 20;

  static InputScript Parse(std::string_view text);
  // An empty script with one error (line 0) when the file cannot be read, is
  // not a regular file or is over kMaxFileBytes.
  static InputScript Load(const std::filesystem::path& path);
  // True when the file itself was refused (its one error is on line 0).
  bool refused() const { return !errors_.empty() && errors_.front().line == 0; }

  const std::vector<InputScriptEvent>& events() const { return events_; }
  const std::vector<InputScriptError>& errors() const { return errors_; }
  // Logs every error as one line: "input script line N: ...".
  void LogErrors(std::string_view source) const;

  static void Apply(const InputScriptEvent& e, InputSystem& input);

 private:
  std::vector<InputScriptEvent> events_;
  std::vector<InputScriptError> errors_;
  std::size_t errorsDropped_ = 0;

  void AddError(int line, std::string text);
};

}  // namespace wb
