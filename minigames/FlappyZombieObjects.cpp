/*
 * Carries an obstacle along the lane until it is beyond the end, and rewards the player once on
 * the way. It stands still after the run is decided.
 */
#include "minigames/FlappyZombieObjects.h"

#include "minigames/BallonMinigameManager.h"
#include "minigames/FlappyZombie.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"

namespace wb {

void FlappyZombieObjects::Start() {
  if (!zombie)
    if (auto* z = FindObjectOfType<FlappyZombie>()) zombie = z->gameObject();
}

void FlappyZombieObjects::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game || game->win || game->lose) return;
  Transform* t = transform();
  t->SetPosition(t->position() + t->right() * (velocity * Time::deltaTime()));
  if (t->position().x >= kGoneX) {
    Destroy(gameObject());
    return;
  }
  // Obstacles overtake the zombie toward larger x: with the zombie at 0, an obstacle at 0.1 has
  // been passed.
  if (hasPased || !zombie || zombie->transform()->position().x >= t->position().x) return;
  hasPased = true;
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons += 1;
  game->GetMoney(2);
}

}  // namespace wb
