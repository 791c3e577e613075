#pragma once
// Desktop play: captures the mouse pointer so its movement turns the view
// (the aiming camera reads it as a drag). Escape frees the pointer; a click
// in the view captures it again. In a level, an open window frees it and
// the view takes it back when the last window closes.
#include "platform/Component.h"

namespace wb {

class PointerCapture : public Component {
 public:
  bool captureAtStart = true;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool freedForWindow_ = false;
};

}  // namespace wb
