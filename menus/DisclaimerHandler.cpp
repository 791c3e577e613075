/*
 * Update opens the disclaimer whenever the stack is empty during a first launch, and the two
 * button methods pass the player's answer to the profile. Accepting also closes the window.
 */
#include "menus/DisclaimerHandler.h"

#include "menus/GamepadManager.h"
#include "platform/GameObject.h"
#include "profile/Game_Manager.h"

namespace wb {

void DisclaimerHandler::Awake() {
  if (fadeIn) fadeIn->SetActive(true);
}

void DisclaimerHandler::Update() {
  GamepadManager* stack = GamepadManager::instance.get();
  Game_Manager* p = Game_Manager::instance.get();
  // The empty-stack test keeps this from running on each frame step: once the disclaimer is open,
  // the stack holds it and Update returns here.
  if (!stack || !p || !disclaimer || !stack->windows.empty() || !p->firstTimeInGame) return;
  stack->OpenWindow(disclaimer.get());
  if (startButton) stack->SaveCurrentButton(startButton.get());
}

void DisclaimerHandler::AcceptDisclaimer() {
  if (Game_Manager::instance) Game_Manager::instance->AceptDisclaimer();
  // The stack refuses to close anything during the first launch; now it may.
  if (GamepadManager::instance) GamepadManager::instance->CloseWindows();
}

void DisclaimerHandler::CancelDisclaimer() {
  if (Game_Manager::instance) Game_Manager::instance->CancelDisclaimer();
}

}  // namespace wb
