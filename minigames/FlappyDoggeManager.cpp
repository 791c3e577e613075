/*
 * Spawns random obstacles at its own position on a timer that stops once the run is won or lost.
 */
#include "minigames/FlappyDoggeManager.h"

#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace wb {

// Starting with a full timer makes the first Update spawn.
void FlappyDoggeManager::Start() { timeIndex = timeToInstantiate; }

void FlappyDoggeManager::Update() {
  if (obstacles.empty()) {
    Log::Once("FlappyDoggeManager.templates", "flappy spawner without obstacle templates; it makes none");
    return;
  }
  MiniGameManager* game = MiniGameManager::instance;
  if (game && (game->win || game->lose)) return;
  timeIndex += Time::deltaTime();
  if (timeIndex < timeToInstantiate) return;
  // The overshoot is dropped, so the gap is never shorter than the set time.
  timeIndex = 0;
  const Template& t = obstacles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(obstacles.size())))];
  Instantiate(t, transform()->position(), Quat::identity);
}

}  // namespace wb
