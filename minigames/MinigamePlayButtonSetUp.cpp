/*
 * Collects the window's buttons in Start and adjusts them once from Update. The latch is spent
 * only when a controller exists and canNext is false; until then the check repeats every frame, so
 * a later change still counts.
 */
#include "minigames/MinigamePlayButtonSetUp.h"

#include "minigames/MiniGameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace wb {

void MinigamePlayButtonSetUp::Start() {
  b.clear();
  for (ui::Button* button : GetComponentsInChildren<ui::Button>(true)) {
    b.emplace_back(button);
    if (button->gameObject()->name() == "BOTON JUGAR") play = button;
    if (button->gameObject()->name() == "BOTON RESTAR") restar = button;
  }
}

void MinigamePlayButtonSetUp::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!once || !game || game->canNext) return;
  once = false;
  if (play) play->gameObject()->SetActive(false);
  if (restar) ui::EventSystem::current().SetSelectedGameObject(restar->gameObject());
}

}  // namespace wb
