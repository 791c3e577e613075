/*
 * Gives a controller its first focus by selecting `initButton`, leaving the choice to
 * LevelSelectorNewManager where that component is present.
 */
#include "menus/Gamepad_Window.h"

#include "menus/LevelSelectorNewManager.h"
#include "platform/ui/EventSystem.h"

namespace wb {

void Gamepad_Window::ChangeSelected() {
  if (GetComponent<LevelSelectorNewManager>()) return;
  RetardActivation();
}

void Gamepad_Window::RetardActivation() {
  if (initButton) ui::EventSystem::current().SetSelectedGameObject(initButton.get());
}

}  // namespace wb
