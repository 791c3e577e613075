/*
 * Turns script text into a list of events in frame order, and hands single events to InputSystem.
 * Load reads the file within its size limit and passes the text to Parse, which cuts each line
 * into Words and lets ParseLine pick a parser by the second word. A line that fails adds an error
 * and no event, so one bad line does not stop the rest. Apply is a separate, later step that maps
 * one event to one Inject call.
 */
#include "platform/input/InputScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/Log.h"
#include "platform/input/InputSystem.h"

namespace wb {

namespace {

// Splits a line into words; `rest` gives everything from word i to the end.
struct Words {
  // Views into the caller's text, so a Words must not outlive it.
  std::vector<std::string_view> w;
  std::string_view line;
  // Byte offset of each word in line, kept in step with w, so rest can return the original spacing
  // between words.
  std::vector<std::size_t> start;

  explicit Words(std::string_view l) : line(l) {
    std::size_t i = 0;
    while (i < l.size()) {
      while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
      // Blanks at the end of the line lead here; without this check an empty word would be added.
      if (i >= l.size()) break;
      std::size_t j = i;
      while (j < l.size() && l[j] != ' ' && l[j] != '\t') ++j;
      w.push_back(l.substr(i, j - i));
      start.push_back(i);
      i = j;
    }
  }
  std::size_t size() const { return w.size(); }
  // Copies, so the result may outlive the line. For "5 key down left ctrl", rest(3) is "left
  // ctrl". An index past the last word gives an empty string.
  std::string rest(std::size_t i) const {
    if (i >= w.size()) return {};
    std::string_view r = line.substr(start[i]);
    while (!r.empty() && (r.back() == ' ' || r.back() == '\t' || r.back() == '\r')) r.remove_suffix(1);
    return std::string(r);
  }
};

// The whole word must be the number: "12x" stops at the x and fails, as do an empty word and a
// value too large for int.
bool Int(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Finite only: an "inf" or "nan" position would poison every later hit test.
bool Float(std::string_view s, float& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool UpDown(std::string_view s, bool& down) {
  // The comma operator stores the direction first and then returns true.
  if (s == "down") return down = true, true;
  if (s == "up") return down = false, true;
  return false;
}

using E = InputScriptEvent;

bool ParseKeyOrButton(const Words& w, E& e, E::Kind kind) {
  e.kind = kind;
  if (w.size() < 4 || !UpDown(w.w[2], e.down)) return false;
  // Everything from the fourth word on is the name, so "joystick 1 button 0" stays in one piece.
  e.name = w.rest(3);
  return true;
}

bool ParseTouch(const Words& w, E& e) {
  if (w.size() < 4 || !Int(w.w[3], e.id)) return false;
  std::string_view verb = w.w[2];
  // Coordinates come as a pair. A line with five words, so only x, fails for every verb.
  bool hasXY = w.size() == 6 && Float(w.w[4], e.x) && Float(w.w[5], e.y);
  if (verb == "down" || verb == "move") {
    e.kind = verb == "down" ? E::TouchDown : E::TouchMove;
    return hasXY;
  }
  if (verb == "up" || verb == "cancel") {
    e.kind = verb == "up" ? E::TouchUp : E::TouchCancel;
    // Float refuses NaN, so this value cannot come from a written coordinate and clearly marks a
    // missing position.
    if (w.size() == 4) e.x = e.y = std::numeric_limits<float>::quiet_NaN();  // where the finger last was
    return w.size() == 4 || hasXY;
  }
  return false;
}

bool ParseMouse(const Words& w, E& e) {
  if (w.size() < 3) return false;
  std::string_view verb = w.w[2];
  if (verb == "move") {
    e.kind = E::MouseMove;
    return w.size() == 5 && Float(w.w[3], e.x) && Float(w.w[4], e.y);
  }
  if (verb == "scroll") {
    e.kind = E::MouseScroll;
    return w.size() == 4 && Float(w.w[3], e.value);
  }
  if (verb == "down" || verb == "up") {
    e.kind = verb == "down" ? E::MouseDown : E::MouseUp;
    return w.size() == 6 && Int(w.w[3], e.id) && Float(w.w[4], e.x) && Float(w.w[5], e.y);
  }
  return false;
}

bool ParseController(const Words& w, E& e) {
  if (w.size() < 4 || !Int(w.w[3], e.id)) return false;
  std::string_view verb = w.w[2];
  if (verb == "add") {
    e.kind = E::ControllerAdd;
    // The name is optional and may contain spaces.
    e.name = w.size() > 4 ? w.rest(4) : "Controller";
    return true;
  }
  if (verb == "remove") return e.kind = E::ControllerRemove, w.size() == 4;
  if (verb == "button") {
    e.kind = E::ControllerButton;
    return w.size() == 6 && Int(w.w[4], e.number) && UpDown(w.w[5], e.down);
  }
  if (verb == "axis") {
    e.kind = E::ControllerAxis;
    return w.size() == 6 && Int(w.w[4], e.number) && Float(w.w[5], e.value);
  }
  return false;
}

bool ParseLine(const Words& w, E& e) {
  if (w.size() < 2 || !Int(w.w[0], e.frame) || e.frame < 0) return false;
  std::string_view what = w.w[1];
  // Key names are checked while parsing, so a misspelt one is reported with its line number.
  // Button and axis names are checked only when Apply passes them to InputSystem.
  if (what == "key") return ParseKeyOrButton(w, e, E::Key) && KeyFromName(e.name) != KeyCode::None;
  if (what == "button") return ParseKeyOrButton(w, e, E::Button);
  if (what == "axis") {
    e.kind = E::Axis;
    if (w.size() < 4 || !Float(w.w.back(), e.value)) return false;
    std::string all = w.rest(2);
    // The value is the last word and the name is all before it. "Mouse X 0.5" loses its last 3
    // characters, leaving "Mouse X " with a blank that the loop below removes.
    e.name = all.substr(0, all.size() - w.w.back().size());
    while (!e.name.empty() && (e.name.back() == ' ' || e.name.back() == '\t')) e.name.pop_back();
    return !e.name.empty();
  }
  if (what == "touch") return ParseTouch(w, e);
  if (what == "mouse") return ParseMouse(w, e);
  if (what == "controller") return ParseController(w, e);
  return false;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
  InputScript s;
  int lineNo = 0;
  int lastFrame = 0;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    // Measured before the '#' part is cut off, so a long remark counts towards the limit too.
    if (line.size() > kMaxLineBytes) {
      s.AddError(lineNo, "longer than " + std::to_string(kMaxLineBytes) + " bytes");
      continue;
    }
    std::string_view body = line.substr(0, line.find('#'));
    Words w(body);
    // A blank line in a file with CRLF endings still holds one word, "\r", and is skipped without
    // an error.
    if (w.size() == 0 || (w.size() == 1 && w.w[0] == "\r")) continue;
    E e;
    if (!ParseLine(w, e)) {
      s.AddError(lineNo, "cannot read '" + w.rest(0) + "'");
      continue;
    }
    // Equal frames are fine, so several events can share one frame and keep their written order.
    if (e.frame < lastFrame) {
      s.AddError(lineNo, "frame " + std::to_string(e.frame) + " is before the previous line's");
      continue;
    }
    // Moves on only for accepted lines, so the frame number of a rejected line does not affect the
    // lines after it.
    lastFrame = e.frame;
    s.events_.push_back(std::move(e));
  }
  // Added directly, not through AddError, which would only count it once the list is full. With 25
  // bad lines, 20 are kept and this entry says 5 more, so the list can reach kMaxErrors + 1.
  if (s.errorsDropped_ > 0)
    s.errors_.push_back({lineNo, "and " + std::to_string(s.errorsDropped_) + " more lines that cannot be read"});
  return s;
}

void InputScript::AddError(int line, std::string text) {
  if (errors_.size() < kMaxErrors)
    errors_.push_back({line, std::move(text)});
  else
    ++errorsDropped_;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
  auto refuse = [&](std::string why) {
    InputScript s;
    s.errors_.push_back({0, path.string() + ": " + why});
    return s;
  };
  std::error_code ec;
  // Tested before opening, since some platforms let a folder be opened as a stream. The error_code
  // form does not throw; a path that cannot be examined goes on to the open below.
  if (std::filesystem::is_directory(path, ec)) return refuse("is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // Read in pieces and stop one past the limit, so a longer file (or an
  // endless device such as /dev/zero) is refused without reading it all.
  std::string text;
  char piece[64 * 1024];
  // The last, short read sets the stream's fail state but still delivers bytes, so the loop tests
  // gcount and not the stream.
  while (text.size() <= kMaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  // Reaching the end of the file does not set bad(); a read error does, and then the partial text
  // is dropped.
  if (in.bad()) return refuse("cannot be read");
  if (text.size() > kMaxFileBytes) return refuse("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  return Parse(text);
}

void InputScript::LogErrors(std::string_view source) const {
  for (const auto& e : errors_) Log::Warn("input script {} line {}: {}", source, e.line, e.text);
}

// Does not look at e.frame: the caller has to pick the events due in the current frame and pass
// them in order.
void InputScript::Apply(const InputScriptEvent& e, InputSystem& in) {
  switch (e.kind) {
    case E::Key: in.InjectKey(e.name, e.down); break;
    case E::Button:
      if (!in.InjectButton(e.name, e.down)) Log::Once("script-button:" + e.name, "input script: unknown button '" + e.name + "'");
      break;
    case E::Axis:
      if (!in.InjectAxis(e.name, e.value)) Log::Once("script-axis:" + e.name, "input script: unknown axis '" + e.name + "'");
      break;
    case E::TouchDown: in.InjectTouch(e.id, TouchPhase::Began, {e.x, e.y}); break;
    case E::TouchMove: in.InjectTouch(e.id, TouchPhase::Moved, {e.x, e.y}); break;
    // x and y may be NaN here and for TouchCancel, when the script gave no position.
    case E::TouchUp: in.InjectTouch(e.id, TouchPhase::Ended, {e.x, e.y}); break;
    case E::TouchCancel: in.InjectTouch(e.id, TouchPhase::Canceled, {e.x, e.y}); break;
    case E::MouseDown: in.InjectMouseButton(e.id, true, {e.x, e.y}); break;
    case E::MouseUp: in.InjectMouseButton(e.id, false, {e.x, e.y}); break;
    case E::MouseMove: in.InjectMouseMove({e.x, e.y}); break;
    case E::MouseScroll: in.InjectScroll(e.value); break;
    case E::ControllerAdd: in.InjectControllerAdded(e.id, e.name); break;
    case E::ControllerRemove: in.InjectControllerRemoved(e.id); break;
    case E::ControllerButton: in.InjectControllerButton(e.id, e.number, e.down); break;
    case E::ControllerAxis: in.InjectControllerAxis(e.id, e.number, e.value); break;
  }
}

}  // namespace wb
