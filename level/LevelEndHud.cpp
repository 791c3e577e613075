/*
 * Switches its own object off when an Update finds the level won or lost.
 */
#include "level/LevelEndHud.h"

#include "level/LevelManager.h"
#include "platform/GameObject.h"

namespace wb {

void LevelEndHud::Update() {
  const LevelManager* level = LevelManager::instance;
  if (level && (level->win || level->lose)) gameObject()->SetActive(false);
}

}  // namespace wb
