#include "minigames/MinigameSearchWomllie.h"

#include "minigames/CountDownBased.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MinigameWollieItem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"

namespace wb {

int MinigameSearchWomllie::StarsFor(float left, int total) {
  const int r = static_cast<int>(left);
  if (r >= (2 * total) / 3) return 3;
  if (r >= total / 3) return 2;
  return 1;
}

void MinigameSearchWomllie::Init() {
  if (positions.empty() || !zombie) {
    Log::Once("MinigameSearchWomllie.places", "find-the-zombie crowd has no places or no zombie; nothing is placed");
    return;
  }
  const int chosen = Random::Range(0, static_cast<int>(positions.size()));
  for (int i = 0; i < static_cast<int>(positions.size()); ++i) {
    const SearchPlace& p = positions[static_cast<std::size_t>(i)];
    GameObject* figure = nullptr;
    if (i == chosen) {
      figure = Instantiate(zombie, p.position, p.rotation);
      if (auto* item = figure->GetComponent<MinigameWollieItem>()) item->isZombie = true;
    } else if (!aspects.empty()) {
      figure = Instantiate(aspects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(aspects.size())))], p.position,
                           p.rotation);
    }
    if (!figure || animations.empty()) continue;
    if (auto* a = figure->GetComponent<Animator>())
      a->Play(animations[static_cast<std::size_t>(Random::Range(0, static_cast<int>(animations.size())))], 0);
  }
}

void MinigameSearchWomllie::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  auto* clock = GetComponent<CountDownBased>();
  if (!game || !clock) return;
  game->starts = StarsFor(clock->inGameIndex, clock->inGame);
}

}  // namespace wb
