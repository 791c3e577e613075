#pragma once
// The pause window's buttons: go on, restart the level, back to the menu.
#include "platform/Component.h"

namespace wb {

class PauseInLevel : public Component {
 public:
  void Continue();
  void Restart();
  void Home();
};

}  // namespace wb
