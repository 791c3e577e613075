#pragma once
// A button that opens a window through the menu window stack, when one runs.
#include "platform/Component.h"

namespace wb {

class PauseButton : public Component {
 public:
  void OnClick(GameObject* g);
};

}  // namespace wb
