/*
 * Hands the given window to the GamepadManager singleton, if there is one.
 */
#include "level/PauseButton.h"

#include "menus/GamepadManager.h"

namespace wb {

void PauseButton::OnClick(GameObject* g) {
  if (GamepadManager* stack = GamepadManager::instance) stack->OpenWindow(g);
}

}  // namespace wb
