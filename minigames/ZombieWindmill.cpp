/*
 * Settles a strike in one call: the burst is placed while the zombie still has a position, gold
 * and point are added where their managers exist, then the zombie is destroyed.
 */
#include "minigames/ZombieWindmill.h"

#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"

namespace wb {

void ZombieWindmill::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (burst) Destroy(Instantiate(burst, transform()->position(), Quat::identity), 2);
  if (MiniGameManager* game = MiniGameManager::instance) game->GetMoney(5);
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  Destroy(gameObject());
}

}  // namespace wb
