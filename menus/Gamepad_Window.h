#pragma once
// On every window of a window stack: the control focused when it opens.
#include "platform/Component.h"

namespace wb {

class Gamepad_Window : public Component {
 public:
  Ref<GameObject> initButton;

  // Focuses `initButton`, unless the page-based level selector on this window
  // chooses the focus itself.
  void ChangeSelected();
  // The same, unconditionally (a delayed hook for windows that need it).
  void RetardActivation();

  void OnEnable() override { ChangeSelected(); }
};

}  // namespace wb
