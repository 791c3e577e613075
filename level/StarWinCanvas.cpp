/*
 * Compares the stars counted so far with a target, taken from the level or, without one, from the
 * running minigame.
 */
#include "level/StarWinCanvas.h"

#include "level/LevelManager.h"
#include "minigames/MiniGameManager.h"

namespace wb {

void StarWinCanvas::Update() {
  LevelManager* level = LevelManager::instance;
  MiniGameManager* game = level ? nullptr : MiniGameManager::instance.get();
  const int count = level ? level->Stars : game ? game->failToLose : 0;
  if ((!level && !game) || i >= count) return;
  if (i < static_cast<int>(stars.size()) && stars[i]) stars[i]->SetActive(true);
  // Advances past an empty slot too, so one missing icon does not hold up the rest.
  i += 1;
}

}  // namespace wb
