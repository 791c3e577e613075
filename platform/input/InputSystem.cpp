/*
 * Collects input from devices, scripts and tests in one queue and turns it into a stable state
 * once per frame. The Inject methods only append events; Latch swaps the queue out, applies it in
 * order to the key, finger and controller state, then derives the shared joystick buttons,
 * touches, axes and named buttons. The getters read only those results, so answers do not change
 * between latches. Axis and button states are matched to the config by index and must be resized
 * with it.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace wb {

namespace {
constexpr std::size_t kMaxFingers = 10;

// Lands exactly on the target when it is within one step, so easing cannot overshoot or oscillate.
float MoveTowards(float v, float target, float step) {
  if (std::fabs(target - v) <= step) return target;
  return v + (target > v ? step : -step);
}
}  // namespace

InputSystem::InputSystem(InputConfig config) : config_(std::move(config)) {
  queue_.reserve(64);
  applying_.reserve(64);
  touches_.reserve(kMaxFingers);
  fingers_.reserve(kMaxFingers);
  axisStates_.resize(config_.axes.size());
  buttonStates_.resize(config_.buttons.size());
}

// Starts the axis and button states afresh but leaves held keys alone, so a key held across the
// change counts as a new press of its button at the next latch. Axis events still queued carry
// indices from the previous table; Apply checks their range.
void InputSystem::SetConfig(InputConfig config) {
  config_ = std::move(config);
  axisStates_.assign(config_.axes.size(), AxisState{});
  buttonStates_.assign(config_.buttons.size(), ButtonState{});
}

InputSystem& InputSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* s = engine.GetSystem<InputSystem>()) return *s;
  return *engine.AddSystem(std::make_unique<InputSystem>(InputConfig::LoadOrDefaults(AssetsDir() / "input.json")));
}

// ---------------------------------------------------------------------------
// Injection: everything is queued and takes effect at the next latch.

void InputSystem::InjectKey(KeyCode key, bool down) {
  // The event fields are positional: type, a, b, x, y, down, name. What a and b mean depends on
  // the type.
  if (Valid(key)) Queue({Event::Key, Index(key), 0, 0, 0, down, {}});
}

bool InputSystem::InjectKey(std::string_view keyName, bool down) {
  KeyCode k = KeyFromName(keyName);
  if (k == KeyCode::None) return false;
  InjectKey(k, down);
  return true;
}

bool InputSystem::InjectButton(std::string_view name, bool down) {
  int b = ButtonIndex(name);
  // Presses the button's first key rather than the button itself, so every other entry that lists
  // this key reacts too. A name that is not in the table, or has no keys, is tried as a key name.
  if (b >= 0 && !config_.buttons[b].keys.empty()) {
    InjectKey(config_.buttons[b].keys.front(), down);
    return true;
  }
  return InjectKey(name, down);
}

void InputSystem::InjectMouseButton(int button, bool down, Vector2 p) {
  if (button < 0 || button > 4) return;
  // The move goes first so the pointer is already at the click position when the button changes.
  Queue({Event::MouseMove, 0, 0, p.x, p.y, false, {}});
  Queue({Event::MouseButton, button, 0, p.x, p.y, down, {}});
}

void InputSystem::InjectMouseMove(Vector2 p) { Queue({Event::MouseMove, 0, 0, p.x, p.y, false, {}}); }
void InputSystem::InjectMouseDelta(Vector2 d) { Queue({Event::MouseDelta, 0, 0, d.x, d.y, false, {}}); }
void InputSystem::InjectScroll(float d) { Queue({Event::Scroll, 0, 0, 0, d, false, {}}); }

void InputSystem::InjectTouch(int fingerId, TouchPhase phase, Vector2 p) {
  // The phase travels in b. A NaN x means the event has no position, and a lifted finger then
  // stays where it was.
  Queue({Event::TouchEvent, fingerId, static_cast<int>(phase), p.x, p.y, false, {}});
}

bool InputSystem::InjectAxis(std::string_view axisName, float value) {
  // The name is resolved now and only the index is queued. The value stays in force until another
  // injection replaces it.
  int a = AxisIndex(axisName);
  if (a < 0) return false;
  Queue({Event::NamedAxis, a, 0, value, 0, false, {}});
  return true;
}

void InputSystem::InjectControllerAdded(int deviceId, std::string name) {
  Queue({Event::Added, deviceId, 0, 0, 0, false, std::move(name)});
}
void InputSystem::InjectControllerRemoved(int deviceId) { Queue({Event::Removed, deviceId, 0, 0, 0, false, {}}); }
void InputSystem::InjectControllerButton(int deviceId, int button, bool down) {
  Queue({Event::CtrlButton, deviceId, button, 0, 0, down, {}});
}
void InputSystem::InjectControllerAxis(int deviceId, int axis, float value) {
  Queue({Event::CtrlAxis, deviceId, axis, value, 0, false, {}});
}

void InputSystem::InjectReleaseAll() { Queue({Event::ReleaseAll, 0, 0, 0, 0, false, {}}); }

void InputSystem::PlayScript(InputScript script) {
  script_ = std::move(script);
  scriptNext_ = 0;
  // Script frames count from here: with a start at frame 100, an event on frame 5 is due at frame
  // 105.
  scriptStartFrame_ = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
}

// ---------------------------------------------------------------------------
// Latch: turn the queue into this frame's state.

void InputSystem::Latch() {
  // Without an engine each call counts as a new frame, so the state can be stepped by hand.
  int frame = Engine::HasCurrent() ? Engine::Current().frameCount() : latchedFrame_ + 1;
  // A second call in the same frame must do nothing, or it would wipe the edges before the game
  // has read them.
  if (frame == latchedFrame_) return;
  latchedFrame_ = frame;

  // 1. Script lines due this frame join the queue like any device.
  const auto& events = script_.events();
  // This runs before the queue is swapped, so script events take effect in this same latch. The <=
  // also catches up on events whose frame was skipped.
  while (scriptNext_ < events.size() && events[scriptNext_].frame + scriptStartFrame_ <= frame)
    InputScript::Apply(events[scriptNext_++], *this);

  // 2. Edges last only one frame; fingers lifted last frame are gone now.
  down_.fill(false);
  up_.fill(false);
  std::erase_if(fingers_, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  // Remembers where each finger stood at the end of the last latch; SettleTouches measures the
  // movement from there.
  for (auto& f : fingers_) f.lastPosition = f.touch.position;

  // 3. Apply queued events in order. Swap first: applying may queue nothing, but
  //    an injector called from a callback must not touch the list being walked.
  applying_.clear();
  applying_.swap(queue_);
  for (const Event& e : applying_) Apply(e);

  // 4. Derived state.
  mouseDelta_ = pendingDelta_;
  mouseScroll_ = pendingScroll_;
  pendingDelta_ = {0, 0};
  pendingScroll_ = 0;
  // The order matters: axes and named buttons look keys up through GetKey, so the shared joystick
  // buttons must be settled before them, and the mouse deltas must be copied before UpdateAxes
  // reads them.
  SettleAnyJoystick();
  SettleTouches();
  UpdateAxes(Engine::HasCurrent() ? Engine::Current().unscaledDeltaTime() : 1.0f / 60.0f);
  UpdateButtons();
}

void InputSystem::Apply(const Event& e) {
  switch (e.type) {
    case Event::Key: ApplyKey(e.a, e.down); break;
    case Event::MouseButton: mouseSeen_ = true; ApplyKey(Index(MouseKey(e.a)), e.down); break;
    case Event::MouseMove:
      // The first known position has no predecessor, so it adds no motion; otherwise the pointer
      // would seem to jump from its initial value. Several moves in one frame add up.
      if (mouseSeen_) pendingDelta_ += Vector2(e.x, e.y) - mousePosition_;
      mousePosition_ = {e.x, e.y};
      mouseSeen_ = true;
      break;
    // Relative motion leaves mousePosition_ unchanged.
    case Event::MouseDelta: pendingDelta_ += Vector2(e.x, e.y); break;
    case Event::Scroll: pendingScroll_ += e.y; break;
    case Event::TouchEvent: ApplyTouch(e); break;
    case Event::ReleaseAll: ApplyReleaseAll(); break;
    case Event::NamedAxis:
      if (e.a >= 0 && e.a < static_cast<int>(axisStates_.size())) axisStates_[e.a].injected = e.x;
      break;
    default: ApplyController(e); break;
  }
}

// Records edges only on a real change, so repeated downs are harmless. A press and release in the
// same latch sets both down_ and up_ while held_ ends false, which keeps a quick tap visible.
void InputSystem::ApplyKey(int i, bool down) {
  if (i <= 0 || i >= kKeyCount) return;
  int any = Index(JoystickKey(0, 0));
  if (i >= any && i < any + kJoystickButtons) {
    // Presses on the shared joystick names are kept apart, because SettleAnyJoystick recomputes
    // their held_ entries each latch from all the controllers.
    anyDirectDown_[i - any] |= down && !anyDirect_[i - any];
    anyDirect_[i - any] = down;
    return;
  }
  if (down && !held_[i]) down_[i] = true;
  if (!down && held_[i]) up_[i] = true;
  held_[i] = down;
}

void InputSystem::ApplyReleaseAll() {
  // Going through ApplyKey gives each held key its normal up edge.
  for (int i = 1; i < kKeyCount; ++i) ApplyKey(i, false);
  for (auto& f : fingers_) f.ending = f.canceled = true;
  for (auto& c : controllers_) c.axes.fill(0);
}

void InputSystem::ApplyTouch(const Event& e) {
  auto phase = static_cast<TouchPhase>(e.b);
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.touch.fingerId == e.a; });
  Vector2 p{e.x, e.y};
  bool hasPosition = !std::isnan(e.x);
  if (phase == TouchPhase::Began) {
    if (it != fingers_.end() || fingers_.size() >= kMaxFingers) return;  // already down, or no room
    Finger f;
    f.touch.fingerId = e.a;
    f.touch.position = f.lastPosition = p;
    f.began = true;
    fingers_.push_back(f);
    return;
  }
  // Moves and lifts for a finger that is not down are ignored.
  if (it == fingers_.end()) return;
  if (hasPosition) it->touch.position = p;
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    // Only a mark: the finger stays in the list so that SettleTouches can report its last phase.
    it->ending = true;
    it->canceled = phase == TouchPhase::Canceled;
  }
}

// Reports one phase per finger and frame. A tap that starts and ends within frame 10 reads Began
// in 10 and Ended in 11, and is removed by the latch of frame 12.
void InputSystem::SettleTouches() {
  touches_.clear();
  for (auto& f : fingers_) {
    Touch& t = f.touch;
    // Several moves in one frame collapse into a single delta.
    t.deltaPosition = t.position - f.lastPosition;
    if (f.began) {
      // A finger that came and went in one frame still shows as Began; it ends next frame.
      t.phase = TouchPhase::Began;
      t.deltaPosition = {0, 0};
      f.began = false;
    } else if (f.ending) {
      t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    } else {
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    touches_.push_back(t);
  }
}

// The pointer goes into controllers_ and is invalid once an element is added or erased.
InputSystem::Controller* InputSystem::FindController(int deviceId) {
  for (auto& c : controllers_)
    if (c.deviceId == deviceId) return &c;
  return nullptr;
}

void InputSystem::ApplyController(const Event& e) {
  Controller* c = FindController(e.a);
  switch (e.type) {
    case Event::Added: {
      if (c) return;
      // Takes the lowest free number, so the others keep theirs: if controller 1 of two leaves,
      // the next one added becomes 1 and the other remains 2.
      int number = 1;
      while (number <= kMaxJoysticks &&
             std::any_of(controllers_.begin(), controllers_.end(), [&](const Controller& o) { return o.number == number; }))
        ++number;
      if (number > kMaxJoysticks) {
        Log::Once("too-many-controllers", "more controllers than the input can number; extra ones ignored");
        return;
      }
      controllers_.push_back({e.a, number, e.name, {}});
      RebuildNames();
      break;
    }
    case Event::Removed:
      if (!c) return;
      // Releases the buttons while the controller's number is still known; once it is gone, no
      // event could lift them and they would stay held.
      for (int b = 0; b < kJoystickButtons; ++b) ApplyKey(Index(JoystickKey(c->number, b)), false);
      std::erase_if(controllers_, [&](const Controller& o) { return o.deviceId == e.a; });
      RebuildNames();
      break;
    case Event::CtrlButton:
      if (c && e.b >= 0 && e.b < kJoystickButtons) ApplyKey(Index(JoystickKey(c->number, e.b)), e.down);
      break;
    case Event::CtrlAxis:
      if (c && e.b >= 0 && e.b < static_cast<int>(c->axes.size())) c->axes[e.b] = e.x;
      break;
    default: break;
  }
}

void InputSystem::RebuildNames() {
  int highest = 0;
  for (const auto& c : controllers_) highest = std::max(highest, c.number);
  // The index is the controller number minus one, and gaps stay as empty strings: if only number 2
  // is connected, the list has two entries and the first is empty.
  joystickNames_.assign(highest, std::string());
  for (const auto& c : controllers_) joystickNames_[c.number - 1] = c.name;
}

// "joystick button B" follows the same button on every controller, plus any
// press injected straight onto that name (tests, scripts).
void InputSystem::SettleAnyJoystick() {
  for (int b = 0; b < kJoystickButtons; ++b) {
    bool held = anyDirect_[b], wentDown = false;
    for (int j = 1; j <= kMaxJoysticks; ++j) {
      int i = Index(JoystickKey(j, b));
      held |= held_[i];
      wentDown |= down_[i];
    }
    int any = Index(JoystickKey(0, b));
    bool was = held_[any];
    wentDown = wentDown || anyDirectDown_[b];
    // Pressing the button on a second controller while the first still holds it gives no new down
    // edge.
    down_[any] = (held && !was) || (wentDown && !was);
    // The second half covers a tap within one latch, where the button reads down and up in the
    // same frame without being held.
    up_[any] = (!held && was) || (down_[any] && !held);
    held_[any] = held;
    // Cleared here because the edge reset in Latch covers only down_ and up_.
    anyDirectDown_[b] = false;
  }
}

// ---------------------------------------------------------------------------
// Axes and named buttons.

float InputSystem::StickValue(const AxisConfig& a, float injected) const {
  // The strongest deflection wins, whether injected or from a controller, and keeps its sign.
  float v = injected;
  if (a.joystickAxis >= 0 && a.joystickAxis < 8)
    for (const auto& c : controllers_)
      if (std::fabs(c.axes[a.joystickAxis]) > std::fabs(v)) v = c.axes[a.joystickAxis];
  float mag = std::fabs(v);
  if (mag < a.dead || mag == 0) return 0;
  // Rescaling makes the value grow from 0 at the edge of the dead zone instead of jumping. With
  // dead 0.19, a reading of 0.595 gives 0.405 / 0.81 = 0.5.
  float scaled = a.dead < 1 ? std::min(1.0f, (mag - a.dead) / (1 - a.dead)) : 0;
  return (v < 0 ? -scaled : scaled) * (a.invert ? -1.0f : 1.0f);
}

void InputSystem::UpdateAxes(float dt) {
  for (std::size_t i = 0; i < config_.axes.size(); ++i) {
    const AxisConfig& a = config_.axes[i];
    AxisState& s = axisStates_[i];
    bool pos = std::any_of(a.positive.begin(), a.positive.end(), [&](KeyCode k) { return GetKey(k); });
    bool neg = std::any_of(a.negative.begin(), a.negative.end(), [&](KeyCode k) { return GetKey(k); });
    // Opposite keys held together cancel to 0, and the axis then falls back at its gravity.
    float target = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
    // Keys ease towards the target at `sensitivity` and back to 0 at `gravity`.
    if (target != 0) {
      // Without the snap, turning from 0.6 to the other side at sensitivity 3 would spend 0.2
      // seconds just getting back to 0.
      if (a.snap && s.smoothed * target < 0) s.smoothed = 0;
      // At sensitivity 3 and 60 frames a second each step is 0.05, so full deflection takes 20
      // frames.
      s.smoothed = MoveTowards(s.smoothed, target, a.sensitivity * dt);
    } else {
      s.smoothed = MoveTowards(s.smoothed, 0, a.gravity * dt);
    }
    // Sticks and the mouse are read as they are (after the dead zone).
    float direct = StickValue(a, s.injected);
    // Mouse motion is already a per-frame amount, so it is not multiplied by dt. It is not clamped
    // either: 25 pixels at 0.1 give 2.5.
    if (a.mouseAxis == 0) direct += mouseDelta_.x * a.sensitivity;
    if (a.mouseAxis == 1) direct += mouseDelta_.y * a.sensitivity;
    if (a.mouseAxis == 2) direct += mouseScroll_ * a.sensitivity;
    // The larger magnitude wins and a tie goes to the keys. With the stick at 0.5 and a key just
    // pressed the same way, raw is 1 at once while value stays 0.5 until the eased key passes it.
    s.raw = std::fabs(direct) > std::fabs(target) ? direct : target;
    s.value = std::fabs(direct) > std::fabs(s.smoothed) ? direct : s.smoothed;
  }
}

void InputSystem::UpdateButtons() {
  for (std::size_t i = 0; i < config_.buttons.size(); ++i) {
    const auto& keys = config_.buttons[i].keys;
    ButtonState& s = buttonStates_[i];
    bool held = std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return GetKey(k); });
    // Catches a key tapped within one latch, which held alone would miss.
    bool anyDown = std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return GetKeyDown(k); });
    // Keys of one button act as one: pressing mouse 0 while left ctrl already holds Fire1 is not a
    // second press.
    s.down = (held || anyDown) && !s.held;
    s.up = (!held && s.held) || (anyDown && !held);
    s.held = held;
  }
}

// The first entry with the name wins, and the result also indexes axisStates_.
int InputSystem::AxisIndex(std::string_view name) const {
  for (std::size_t i = 0; i < config_.axes.size(); ++i)
    if (config_.axes[i].name == name) return static_cast<int>(i);
  return -1;
}

int InputSystem::ButtonIndex(std::string_view name) const {
  for (std::size_t i = 0; i < config_.buttons.size(); ++i)
    if (config_.buttons[i].name == name) return static_cast<int>(i);
  return -1;
}

float InputSystem::GetAxis(std::string_view name) const {
  int i = AxisIndex(name);
  if (i < 0) {
    Log::Once(std::string("axis:") + std::string(name), "unknown input axis '" + std::string(name) + "' reads 0");
    return 0;
  }
  return axisStates_[i].value;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  int i = AxisIndex(name);
  if (i < 0) {
    // Uses the same log key as GetAxis, so both report an unknown axis under one entry.
    Log::Once(std::string("axis:") + std::string(name), "unknown input axis '" + std::string(name) + "' reads 0");
    return 0;
  }
  return axisStates_[i].raw;
}

bool InputSystem::GetButton(std::string_view name) const {
  int i = ButtonIndex(name);
  // The table is searched first, so a button hides a key of the same name.
  if (i < 0) return GetKey(KeyFromName(name));
  return buttonStates_[i].held;
}

bool InputSystem::GetButtonDown(std::string_view name) const {
  int i = ButtonIndex(name);
  if (i < 0) return GetKeyDown(KeyFromName(name));
  return buttonStates_[i].down;
}

bool InputSystem::GetButtonUp(std::string_view name) const {
  int i = ButtonIndex(name);
  if (i < 0) return GetKeyUp(KeyFromName(name));
  return buttonStates_[i].up;
}

// Mouse and controller buttons count too, since they share the key arrays.
bool InputSystem::anyKey() const { return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }); }
bool InputSystem::anyKeyDown() const { return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }); }

}  // namespace wb
