/*
 * Rates the run by the clock each frame until a flag is set, which freezes the stars, and declares
 * the win when the escort is gone.
 */
#include "minigames/MinigameQueenManager.h"

#include "minigames/CountDownBased.h"
#include "minigames/MiniGameManager.h"
#include "platform/Log.h"

namespace wb {

int MinigameQueenManager::StarsFor(int left, int inGame) {
  // Integer division sets the bounds: for inGame = 50 they are 100 / 3 = 33 and 50 / 3 = 16, so 33
  // left gives 3 stars, 32 gives 2 and 15 gives 1.
  if (left >= (2 * inGame) / 3) return 3;
  if (left >= inGame / 3) return 2;
  return 1;
}

void MinigameQueenManager::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  auto* clock = GetComponent<CountDownBased>();
  if (!game || !clock) {
    Log::Once("MinigameQueenManager.clock", "queen stars without a controller or a countdown; no stars are set");
    return;
  }
  if (game->win || game->lose) return;
  game->starts = StarsFor(static_cast<int>(clock->inGameIndex), clock->inGame);
  if (escort.empty() || !game->canStart) return;
  for (const Ref<GameObject>& z : escort)
    if (z) return;
  game->win = true;
}

}  // namespace wb
