#pragma once
// Owns the input state of the run. Devices (the SDL backend) and injectors
// (tests, the demo bot, --input-script) queue events through the same Inject*
// calls; BeginFrame latches everything queued since the last frame, so all
// components see one consistent picture for the whole frame: what went down
// or up this frame, what is held, positions and deltas, smoothed axes.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/Math.h"
#include "platform/input/InputConfig.h"
#include "platform/input/InputScript.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace wb {

// The size of the reference screen every pointer position is expressed in.
inline constexpr Vector2 kReferenceScreen{1920, 1080};

class InputSystem : public EngineSystem {
 public:
  explicit InputSystem(InputConfig config = InputConfig::Defaults());
  // The engine's input system; added on first use with assets/input.json.
  static InputSystem& Get();

  void BeginFrame() override { Latch(); }
  // Latches once per engine frame; later calls in the same frame do nothing,
  // so the UI can make sure input is fresh whatever the system order.
  void Latch();

  // --- Injection (devices, tests, scripts) ---------------------------------
  void InjectKey(KeyCode key, bool down);
  bool InjectKey(std::string_view keyName, bool down);  // false: unknown name
  // Presses the first key of a named button, or a key by name; false if neither.
  bool InjectButton(std::string_view name, bool down);
  void InjectMouseButton(int button, bool down, Vector2 position);
  void InjectMouseMove(Vector2 position);
  void InjectMouseDelta(Vector2 delta);  // relative motion (locked cursor)
  void InjectScroll(float delta);
  void InjectTouch(int fingerId, TouchPhase phase, Vector2 position);
  // Holds a named axis at a device value (as a stick would) until changed; false: unknown axis.
  bool InjectAxis(std::string_view axisName, float value);
  // Controllers are known by a device id the injector chooses; each gets the
  // lowest free controller number from 1 when added.
  void InjectControllerAdded(int deviceId, std::string name);
  void InjectControllerRemoved(int deviceId);
  void InjectControllerButton(int deviceId, int button, bool down);
  void InjectControllerAxis(int deviceId, int axis, float value);
  // Lets go of every key, button and finger (the window lost the focus and
  // will not report the releases).
  void InjectReleaseAll();
  // Replays a script from the next frame on (frame numbers count from then).
  void PlayScript(InputScript script);

  // --- Latched state (what Input reads) --------------------------------------
  bool GetKey(KeyCode k) const { return Valid(k) && held_[Index(k)]; }
  bool GetKeyDown(KeyCode k) const { return Valid(k) && down_[Index(k)]; }
  bool GetKeyUp(KeyCode k) const { return Valid(k) && up_[Index(k)]; }
  float GetAxis(std::string_view name) const;
  float GetAxisRaw(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  float mouseScroll() const { return mouseScroll_; }
  bool mousePresent() const { return mouseSeen_; }
  // One name per controller number from 1 up to the highest in use; a free
  // number in between reads "" (its controller was removed).
  const std::vector<std::string>& joystickNames() const { return joystickNames_; }
  bool anyKey() const;
  bool anyKeyDown() const;

  bool cursorLocked() const { return cursorLocked_; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
  const InputConfig& config() const { return config_; }
  // Takes another table (the player's bindings); held keys and smoothed axes start again.
  void SetConfig(InputConfig config);

 private:
  struct Event {
    enum Type { Key, MouseButton, MouseMove, MouseDelta, Scroll, TouchEvent, NamedAxis, Added, Removed, CtrlButton, CtrlAxis, ReleaseAll };
    Type type;
    int a = 0, b = 0;
    float x = 0, y = 0;
    bool down = false;
    std::string name;
  };
  struct Controller {
    int deviceId = 0;
    int number = 0;  // 1..kMaxJoysticks
    std::string name;
    std::array<float, 8> axes{};
  };
  struct Finger {
    Touch touch;
    Vector2 lastPosition{0, 0};
    bool began = false, ending = false, canceled = false;
  };
  struct AxisState {
    float smoothed = 0;
    float raw = 0;
    float value = 0;  // smoothed (keys) or direct (stick, mouse)
    float injected = 0;
  };
  struct ButtonState {
    bool held = false, down = false, up = false;
  };

  static bool Valid(KeyCode k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeyCount; }
  static int Index(KeyCode k) { return static_cast<int>(k); }
  void Queue(Event e) { queue_.push_back(std::move(e)); }
  void Apply(const Event& e);
  void ApplyKey(int index, bool down);
  void ApplyReleaseAll();
  void ApplyTouch(const Event& e);
  void ApplyController(const Event& e);
  void SettleTouches();
  void SettleAnyJoystick();
  void UpdateAxes(float dt);
  void UpdateButtons();
  void RebuildNames();
  Controller* FindController(int deviceId);
  float StickValue(const AxisConfig& a, float injected) const;
  int AxisIndex(std::string_view name) const;
  int ButtonIndex(std::string_view name) const;

  InputConfig config_;
  std::vector<Event> queue_, applying_;
  std::array<bool, kKeyCount> held_{}, down_{}, up_{};
  std::array<bool, kJoystickButtons> anyDirect_{}, anyDirectDown_{};
  std::vector<Touch> touches_;
  std::vector<Finger> fingers_;
  std::vector<Controller> controllers_;
  std::vector<std::string> joystickNames_;
  std::vector<AxisState> axisStates_;
  std::vector<ButtonState> buttonStates_;
  Vector2 mousePosition_{0, 0}, mouseDelta_{0, 0}, pendingDelta_{0, 0};
  float mouseScroll_ = 0, pendingScroll_ = 0;
  bool mouseSeen_ = false;
  bool cursorLocked_ = false;
  int latchedFrame_ = -1;
  InputScript script_;
  int scriptStartFrame_ = -1;
  std::size_t scriptNext_ = 0;
};

}  // namespace wb
