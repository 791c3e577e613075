#include "level/StarHUD.h"

#include "level/LevelManager.h"
#include "minigames/MiniGameManager.h"

namespace wb {

void StarHUD::Update() {
  if (MiniGameManager* game = MiniGameManager::instance; game && !LevelManager::instance) {
    // In a minigame the icons show the run's stars as they come and go.
    for (std::size_t i = 0; i < starsPool.size(); ++i)
      if (starsPool[i]) starsPool[i]->SetActive(static_cast<int>(i) < game->starts);
    return;
  }
  LevelManager* level = LevelManager::instance;
  if (!level || level->Stars < 0 || level->Stars >= stars) return;
  if (level->Stars < static_cast<int>(starsPool.size()) && starsPool[level->Stars])
    starsPool[level->Stars]->SetActive(false);
  stars = level->Stars;
}

}  // namespace wb
