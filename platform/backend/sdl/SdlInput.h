#pragma once
// Turns SDL keyboard, mouse, touch and game-controller events into the
// InputSystem's queued events, and applies the cursor lock. Register
// Handler() with the window backend; call Update() once per frame.
#include <vector>

#include "platform/backend/sdl/SdlEventHandler.h"

struct _SDL_GameController;

namespace wb {
class InputSystem;
}

namespace wb::sdl {

class SdlInput {
 public:
  explicit SdlInput(InputSystem& input);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  bool HandleEvent(const SDL_Event& event);
  EventHandler Handler() {
    return [this](const SDL_Event& e) { return HandleEvent(e); };
  }
  // Follows Input::SetCursorLocked with SDL's relative mouse mode.
  void Update();

 private:
  struct Pad {
    int instanceId;
    _SDL_GameController* controller;
    bool leftTrigger = false, rightTrigger = false;
  };
  void OnControllerAdded(int deviceIndex);
  void OnControllerRemoved(int instanceId);
  void OnControllerAxis(int instanceId, int sdlAxis, int value);

  InputSystem& input_;
  std::vector<Pad> pads_;
  bool locked_ = false;
};

}  // namespace wb::sdl
