/*
 * Splits the characters into two lists and decides the run by which one empties. Start gathers the
 * characters and the wander points, draws the zombies and gives the score its three-star mark;
 * Update then prunes both lists, passes on the human count and sets the controller's flags.
 */
#include "minigames/MinigameConversionManager.h"

#include <algorithm>

#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MinigameZombieConversion.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace wb {

Ref<MinigameConversionManager> MinigameConversionManager::instance;

namespace {

void Collect(Transform* t, std::vector<Vector3>& out) {
  out.push_back(t->position());
  for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}

template <class T>
void EraseIf(std::vector<Ref<T>>& list, bool (*gone)(const Ref<T>&)) {
  list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
}

}  // namespace

void MinigameConversionManager::Awake() { instance = this; }

void MinigameConversionManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void MinigameConversionManager::Start() {
  objects.clear();
  for (MinigameZombieConversion* c : FindObjectsOfType<MinigameZombieConversion>()) objects.emplace_back(c);
  targets.clear();
  if (targetHolder) Collect(targetHolder->transform(), targets);
  const int n = static_cast<int>(objects.size());
  // With 10 characters, 8 zombies leave two humans and pass; 9 would leave one and are refused.
  if (startZombie >= n - 1) {
    // At least two humans must remain, or the run is over before it starts.
    Log::Error("No puede haber mas zombies iniciales que numero de personajes totales ({} zombies, {} characters)",
               startZombie, n);
    refused_ = true;
    if (MiniGameManager* game = MiniGameManager::instance) game->MainMenu();
    return;
  }
  while (zombieIndex < startZombie) {
    MinigameZombieConversion* c = objects[static_cast<std::size_t>(Random::Range(0, n))];
    // A character drawn twice is skipped without being counted, so the loop ends with startZombie
    // different ones.
    if (c->isZombie) continue;
    c->isZombie = true;
    zombies.emplace_back(c);
    zombieIndex += 1;
  }
  for (const Ref<MinigameZombieConversion>& c : objects)
    if (!c->isZombie) humans.push_back(c);
  score_ = FindObjectOfType<BallonMinigameManager>();
  if (score_) score_->threeStars = n - startZombie;
}

void MinigameConversionManager::Update() {
  // A refused set-up leaves both lists empty, which would otherwise set the loss and the win flag
  // together.
  if (refused_) return;
  // Pruning comes before counting, so a human converted or destroyed since the last frame no
  // longer scores.
  EraseIf<MinigameZombieConversion>(humans, [](const Ref<MinigameZombieConversion>& c) { return !c || c->isZombie; });
  EraseIf<MinigameZombieConversion>(zombies, [](const Ref<MinigameZombieConversion>& c) { return !c; });
  if (score_) score_->ballons = static_cast<int>(humans.size());
  MiniGameManager* game = MiniGameManager::instance;
  if (!game) return;
  if (humans.empty()) game->lose = true;
  if (zombies.empty()) game->win = true;
}

}  // namespace wb
