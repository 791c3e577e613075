#pragma once

#include "platform/Component.h"

namespace wb {

// "MainMenu" until the real menu exists: the first-launch disclaimer, a
// button per normal level (locked ones greyed out), and the language switch.
void BuildMainMenuPlaceholder();

// Lays the menu out when it first runs, once the profile has read the store
// (when the menu is the run's first scene the profile wakes with it).
class MainMenuPlaceholder : public Component {
 public:
  void Start() override;
};

}  // namespace wb
