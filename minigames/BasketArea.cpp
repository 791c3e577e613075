/*
 * Turns a zombie entering the trigger into a star, a basket on the court's count and 5 gold, all
 * through the shared MiniGameManager.
 */
#include "minigames/BasketArea.h"

#include "minigames/MiniGameBasket.h"
#include "minigames/MiniGameManager.h"
#include "minigames/ZombieBasket.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace wb {

void BasketArea::OnTriggerEnter(Collider* other) {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game || game->win || game->lose || !other) return;
  auto* zombie = other->GetComponentInParent<ZombieBasket>();
  if (!zombie || !zombie->scoreOnce) return;
  // Cleared before the rewards: the zombie lives 2 s more and may enter again.
  zombie->scoreOnce = false;
  if (scoreEffect) Destroy(Instantiate(scoreEffect, transform()->position() + Vector3(0, 1, 0), Quat::identity), 2);
  game->PlaySound(clip);
  Destroy(zombie->gameObject(), 2);
  game->starts += 1;
  if (auto* court = FindObjectOfType<MiniGameBasket>()) court->scored += 1;
  game->GetMoney(5);
}

}  // namespace wb
