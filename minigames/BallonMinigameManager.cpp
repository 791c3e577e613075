/*
 * Recomputes the run's stars from the score every frame, so while this counter runs, a value
 * written to `starts` elsewhere lasts only until the next Update. EndGame judges by the stars of
 * the last such pass.
 */
#include "minigames/BallonMinigameManager.h"

#include "minigames/CountDownBased.h"
#include "minigames/MiniGameManager.h"
#include "platform/Log.h"

namespace wb {

int BallonMinigameManager::StarsFor(int s, int t, bool canZeroStars) {
  // For t = 12 the marks are a = 8 and b = 4. A score of 8 earns 2 stars either way; without zero
  // stars, 9 already earns 3.
  const int a = (2 * t) / 3, b = t / 3;
  if (canZeroStars) return s >= t ? 3 : s >= a ? 2 : s >= b ? 1 : 0;
  return s > a ? 3 : s > b ? 2 : 1;
}

void BallonMinigameManager::EndGame() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) return;
  if (game->starts != 0)
    game->win = true;
  else
    game->lose = true;
}

void BallonMinigameManager::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) {
    Log::Once("BallonMinigameManager.manager", "score counter without a minigame controller; no stars");
    return;
  }
  game->starts = StarsFor(ballons, threeStars, canZeroStars);
  // With the clock at 0, CountDownBased ends the run through its own time-over branch.
  if (game->starts == 3 && canZeroStars && endOnThreeStars)
    if (auto* clock = GetComponent<CountDownBased>()) clock->inGameIndex = 0;
}

}  // namespace wb
