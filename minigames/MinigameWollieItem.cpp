#include "minigames/MinigameWollieItem.h"

#include "minigames/MiniGameManager.h"
#include "platform/Time.h"

namespace wb {

void MinigameWollieItem::Update() {
  Transform* t = transform();
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(1.0f), 4 * Time::deltaTime()));
}

void MinigameWollieItem::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  MiniGameManager* game = MiniGameManager::instance;
  if (!isZombie || !game || game->win || game->lose) return;
  game->gold += game->starts * 10;
  game->PlayMultiple(game->goldSound);
  game->win = true;
}

}  // namespace wb
