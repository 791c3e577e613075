#include "level/StarHUD.h"

#include "level/LevelManager.h"

namespace wb {

void StarHUD::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || level->Stars < 0 || level->Stars >= stars) return;
  if (level->Stars < static_cast<int>(starsPool.size()) && starsPool[level->Stars])
    starsPool[level->Stars]->SetActive(false);
  stars = level->Stars;
}

}  // namespace wb
