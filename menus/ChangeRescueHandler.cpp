/*
 * Update waits for the profile's flag, and Init opens the window and saves the button to return
 * to.
 */
#include "menus/ChangeRescueHandler.h"

#include "menus/GamepadManager.h"
#include "profile/Game_Manager.h"

namespace wb {

void ChangeRescueHandler::Update() {
  Game_Manager* p = Game_Manager::instance.get();
  if (!p || !p->showSelector) return;
  Init();
  // Cleared at once, so the next Update does not open the window again.
  p->showSelector = false;
}

void ChangeRescueHandler::Init() {
  GamepadManager* stack = GamepadManager::instance.get();
  if (!stack || !rescue) return;
  stack->OpenWindow(rescue.get());
  if (startButton) stack->SaveCurrentButton(startButton.get());
}

}  // namespace wb
