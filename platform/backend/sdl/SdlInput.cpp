/*
 * Translates SDL events for keys, mouse, touch and controllers into calls on the game's
 * InputSystem. HandleEvent sorts each event, converts its codes and positions with the helpers at
 * the top and injects the result; its return value says whether the event was consumed. Update
 * passes the game's cursor lock on to SDL, and locked_ then decides whether mouse motion arrives
 * as deltas or as positions. Opened controllers stay in pads_ until they are removed or this
 * object is destroyed.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/input/InputSystem.h"

namespace wb::sdl {

namespace {

// Letters, digits and function keys are mapped by their offset, so those KeyCode values must run
// in sequence: SDLK_c is 2 past SDLK_a and gives A + 2. Keys without a match give None, which
// HandleEvent drops.
KeyCode FromSdlKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back button
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

// SDL numbers mouse buttons 1 left, 2 middle, 3 right; the game 0 left, 1 right, 2 middle.
int FromSdlMouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    // Other buttons have no number in the game; HandleEvent skips -1.
    default: return -1;
  }
}

// Window pixels (origin top left) -> reference pixels (origin bottom left).
Vector2 ToReference(Uint32 windowId, int x, int y) {
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  // Without a window or a size there is nothing to scale by, and dividing would fail, so only y is
  // flipped.
  if (w <= 0 || h <= 0) return {static_cast<float>(x), kReferenceScreen.y - static_cast<float>(y)};
  // If the reference were 1000 by 500 and the window 2000 by 1000, the pixel (500, 250) would
  // become (250, 375).
  return {x * kReferenceScreen.x / w, kReferenceScreen.y - y * kReferenceScreen.y / h};
}

// Scales like ToReference, but a delta has no origin, so y only changes sign: 20 pixels up is -20
// in SDL and comes out positive.
Vector2 ToReferenceDelta(Uint32 windowId, int dx, int dy) {
  int w = 0, h = 0;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &w, &h);
  if (w <= 0 || h <= 0) return {static_cast<float>(dx), -static_cast<float>(dy)};
  return {dx * kReferenceScreen.x / w, -dy * kReferenceScreen.y / h};
}

// Finger ids are 64-bit in SDL; the game's are small ints and only need to be
// stable while the finger is down.
int FingerId(SDL_FingerID id) { return static_cast<int>(id & 0x7fffffff); }

}  // namespace

// The hints are set before the controller subsystem starts. If that start fails, a warning is
// logged and the other devices go on working.
SdlInput::SdlInput(InputSystem& input) : input_(input) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // Touch and mouse are kept apart: the game tells them apart itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warn("controllers unavailable: {}", SDL_GetError());
}

SdlInput::~SdlInput() {
  // The pads hold plain pointers, so the controllers must be closed by hand. Relative mode belongs
  // to SDL, not to this object, and would otherwise outlast it.
  for (auto& p : pads_) SDL_GameControllerClose(p.controller);
  if (locked_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

void SdlInput::Update() {
  bool want = input_.cursorLocked();
  // SDL is called only when the wish changes, not at each update.
  if (want == locked_) return;
  if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0)
    Log::Once("relative-mouse", std::string("relative mouse mode unavailable: ") + SDL_GetError());
  // Set even if SDL refused, so the call is not repeated each frame and motion is still sent as
  // deltas.
  locked_ = want;
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key counts as one press: repeats are consumed but not passed on.
      if (e.key.repeat) return true;
      KeyCode k = FromSdlKey(e.key.keysym.sym);
      if (k != KeyCode::None) input_.InjectKey(k, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes from touches are left alone, since the finger events below
      // already carry them.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      if (locked_)
        input_.InjectMouseDelta(ToReferenceDelta(e.motion.windowID, e.motion.xrel, e.motion.yrel));
      else
        input_.InjectMouseMove(ToReference(e.motion.windowID, e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      int b = FromSdlMouseButton(e.button.button);
      if (b >= 0)
        input_.InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToReference(e.button.windowID, e.button.x, e.button.y));
      return true;
    }
    case SDL_MOUSEWHEEL:
      // The precise value keeps the fractions that smooth wheels and touchpads send.
      input_.InjectScroll(e.wheel.preciseY);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives 0..1 across the window, top down.
      Vector2 p{e.tfinger.x * kReferenceScreen.x, (1 - e.tfinger.y) * kReferenceScreen.y};
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      input_.InjectTouch(FingerId(e.tfinger.fingerId), phase, p);
      return true;
    }
    // The same field means two things: a device index when a controller is added, an instance id
    // when it is removed.
    case SDL_CONTROLLERDEVICEADDED: OnControllerAdded(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: OnControllerRemoved(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Buttons are matched by SDL's name through the input config. One without a name or a
      // mapping is consumed with nothing injected.
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      int b = name ? input_.config().ControllerButton(name) : -1;
      if (b >= 0) input_.InjectControllerButton(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: OnControllerAxis(e.caxis.which, e.caxis.axis, e.caxis.value); return true;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus never arrive.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input_.InjectReleaseAll();
        // The triggers' button state has to match that release. Otherwise a trigger still held
        // would look unchanged and its next movement would not press the button again.
        for (auto& p : pads_) p.leftTrigger = p.rightTrigger = false;
      }
      return false;  // the window backend wants it too
    default: return false;
  }
}

void SdlInput::OnControllerAdded(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log::Warn("controller {} could not be opened: {}", deviceIndex, SDL_GetError());
    return;
  }
  // Device indices shift as controllers come and go; the instance id stays the same while one is
  // connected, so the pads are keyed by it.
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == id; })) {
    // Opening the same controller again only raises its reference count, and this close takes that
    // back without shutting the one in use.
    SDL_GameControllerClose(c);  // SDL reports controllers present at start twice
    return;
  }
  const char* name = SDL_GameControllerName(c);
  pads_.push_back({id, c});
  input_.InjectControllerAdded(id, name ? name : "Controller");
  Log::Info("controller connected: {}", name ? name : "Controller");
}

void SdlInput::OnControllerRemoved(int instanceId) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
  // An id is not in the list if its controller could not be opened; the game was never told of it
  // either.
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  input_.InjectControllerRemoved(instanceId);
}

void SdlInput::OnControllerAxis(int instanceId, int sdlAxis, int value) {
  const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(sdlAxis));
  const InputConfig& cfg = input_.config();
  int axis = name ? cfg.ControllerAxis(name) : -1;
  // SDL axes run from -32768 to 32767, so the lowest value would come out just below -1 without
  // the limit.
  float v = std::max(-1.0f, value / 32767.0f);
  if (axis >= 0) input_.InjectControllerAxis(instanceId, axis, v);
  // Triggers also count as buttons once pressed past the threshold.
  if (sdlAxis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && sdlAxis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) return;
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instanceId == instanceId; });
  if (it == pads_.end()) return;
  bool left = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  // A reference into the pad, so the new state stored below is remembered for the next axis event.
  bool& state = left ? it->leftTrigger : it->rightTrigger;
  bool pressed = v >= cfg.triggerButtonThreshold;
  // Only a crossing of the threshold is passed on. With a threshold of 0.5, going from 0.4 to 0.6
  // presses, 0.7 does nothing more, and 0.3 releases.
  if (pressed == state) return;
  state = pressed;
  // The trigger names are looked up among the buttons here, apart from the axis mapping above, so
  // a trigger can drive an axis, a button, both or neither.
  int b = cfg.ControllerButton(left ? "lefttrigger" : "righttrigger");
  if (b >= 0) input_.InjectControllerButton(instanceId, b, pressed);
}

}  // namespace wb::sdl
