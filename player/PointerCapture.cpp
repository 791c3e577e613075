#include "player/PointerCapture.h"

#include "platform/input/Input.h"

namespace wb {

void PointerCapture::Start() {
  if (captureAtStart) Input::SetCursorLocked(true);
}

void PointerCapture::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Input::SetCursorLocked(false);
  } else if (!Input::cursorLocked() && Input::GetMouseButtonDown(0)) {
    Input::SetCursorLocked(true);
  }
}

void PointerCapture::OnDisable() { Input::SetCursorLocked(false); }

}  // namespace wb
