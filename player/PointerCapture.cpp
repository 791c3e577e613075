#include "player/PointerCapture.h"

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/input/Input.h"

namespace wb {

void PointerCapture::Start() {
  if (captureAtStart) Input::SetCursorLocked(true);
}

void PointerCapture::Update() {
  // A level window takes the pointer (a captured pointer clicks nothing);
  // the view takes it back when the last one closes.
  const LevelLink* level = ArcheryLinks::Level();
  if (level && level->windowUp) {
    if (Input::cursorLocked()) Input::SetCursorLocked(false);
    freedForWindow_ = true;
    return;
  }
  if (freedForWindow_) {
    freedForWindow_ = false;
    Input::SetCursorLocked(true);
    return;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    Input::SetCursorLocked(false);
  } else if (!Input::cursorLocked() && Input::GetMouseButtonDown(0)) {
    Input::SetCursorLocked(true);
  }
}

void PointerCapture::OnDisable() { Input::SetCursorLocked(false); }

}  // namespace wb
