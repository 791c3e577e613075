/*
 * Fills a pool of inactive zombies once, then uses a timer to place and activate them in turn. A
 * zombie is free again when something else deactivates it; nothing here takes it back.
 */
#include "menus/MenuSpawn.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace wb {

void MenuSpawn::Start() {
  positions.clear();
  positions.emplace_back(gameObject());
  for (Transform* c : transform()->children()) positions.emplace_back(c->gameObject());
  t = Random::Range(minumTime, maxTime);
  // The first wait is shortened by `minumTime`: with `t` at 5 and a minimum of 2, the first zombie
  // leaves after 3 seconds.
  timeIndex = minumTime;
  if (!zombie) {
    Log::Once("MenuSpawn.template", "menu spawner: no zombie template; nobody walks");
    return;
  }
  for (int i = 0; i < poolSize; ++i) {
    GameObject* z = Instantiate(zombie, transform()->position(), transform()->rotation());
    z->SetActive(false);
    poolObject.emplace_back(z);
  }
}

void MenuSpawn::Update() {
  if (poolObject.empty() || positions.size() < 2) return;
  timeIndex += Time::deltaTime();
  if (timeIndex < t) return;
  if (index >= static_cast<int>(poolObject.size())) index = 0;
  GameObject* z = poolObject[static_cast<std::size_t>(index)].get();
  // A zombie still out is skipped without resetting the timer, so the next slot is tried in the
  // next frame.
  if (z && !z->activeSelf()) {
    GameObject* point = positions[static_cast<std::size_t>(Random::Range(1, static_cast<int>(positions.size())))].get();
    // The position is set before activation, so code that runs on enable already sees the spawn
    // point.
    if (point) z->transform()->SetPositionAndRotation(point->transform()->position(), transform()->rotation());
    z->SetActive(true);
    t = Random::Range(minumTime, maxTime);
    timeIndex = 0;
  }
  index = (index + 1) % static_cast<int>(poolObject.size());
}

}  // namespace wb
