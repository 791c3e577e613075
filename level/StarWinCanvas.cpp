#include "level/StarWinCanvas.h"

#include "level/LevelManager.h"

namespace wb {

void StarWinCanvas::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || i >= level->Stars) return;
  if (i < static_cast<int>(stars.size()) && stars[i]) stars[i]->SetActive(true);
  i += 1;
}

}  // namespace wb
