/*
 * Watches the pins and the bow's arrows each frame and decides the run through MiniGameManager.
 * Other code reaches it through `instance` and lowers `targets`, so the full count is kept from
 * Awake for the payment.
 */
#include "minigames/BowlingManager.h"

#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "player/ShootArrow.h"

namespace wb {

Ref<BowlingManager> BowlingManager::instance;

void BowlingManager::Awake() {
  initTargets = targets;
  instance = this;
}

void BowlingManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

Routine BowlingManager::LoseRoutine() {
  co_await WaitForSeconds(kLoseDelay);
  if (MiniGameManager* game = MiniGameManager::instance) game->lose = true;
}

void BowlingManager::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  ShootArrow* bow = FindObjectOfType<ShootArrow>();
  if (!game || !bow) {
    Log::Once("BowlingManager.refs", "bowling without its controller or bow; it waits");
    return;
  }
  if (game->settled()) return;
  const int a = bow->arrows;
  // Two arrows left give 3 stars, one gives 2, none gives 1.
  if (a <= 2) game->starts = a + 1;
  if (targets <= 0) {
    // Pins may fall during the last wait; the pending loss must not follow the win.
    if (loseRoutine_) StopCoroutine(loseRoutine_);
    loseRoutine_ = 0;
    // 10 pins with 2 arrows left pay 10 x 3 = 30.
    game->gold = initTargets * (a + 1);
    game->win = true;
    return;
  }
  if (a <= 0 && shootOnce) {
    shootOnce = false;
    loseRoutine_ = StartCoroutine(LoseRoutine());
  }
}

}  // namespace wb
