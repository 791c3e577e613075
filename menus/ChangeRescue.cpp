/*
 * Writes this button's choice into the profile, then asks the window stack to close its top window
 * if so configured.
 */
#include "menus/ChangeRescue.h"

#include "menus/GamepadManager.h"
#include "profile/Game_Manager.h"

namespace wb {

void ChangeRescue::OnClick() {
  if (Game_Manager::instance) Game_Manager::instance->isPrinces = isPrincess;
  if (closeWindowAfterSelect && GamepadManager::instance) GamepadManager::instance->CloseWindows();
}

}  // namespace wb
