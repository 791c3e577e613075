/*
 * Ends the run as won on the first hit; with either flag already set, a hit returns early and pays
 * nothing.
 */
#include "minigames/MinigameApple.h"

#include "minigames/MiniGameManager.h"

namespace wb {

void MinigameApple::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game || game->win || game->lose) return;
  game->win = true;
  game->gold += game->starts * 10;
  game->PlayMultiple(game->goldSound);
}

}  // namespace wb
