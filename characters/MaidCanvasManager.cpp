/*
 * Collects pairings through Add and hands them to the panels by index, once, in the first Update
 * that finds `start` set. Add appends to all three lists together, so entry i of each belongs to
 * the same house. Houses must therefore call Add before that Update.
 */
#include "characters/MaidCanvasManager.h"

#include "characters/MaidCanvas.h"
#include "characters/Obstacle.h"
#include "characters/PeasantController.h"

namespace wb {

Ref<MaidCanvasManager> MaidCanvasManager::instance;

void MaidCanvasManager::Awake() { instance = this; }

void MaidCanvasManager::OnDestroy() {
  // A newer manager may have registered itself in Awake already; its registration is left alone.
  if (instance.get() == this) instance = nullptr;
}

void MaidCanvasManager::Start() {
  if (canvas.empty())
    for (MaidCanvas* c : GetComponentsInChildren<MaidCanvas>(true)) canvas.emplace_back(c);
}

void MaidCanvasManager::Add(Obstacle* obstacle, PeasantController* maid, std::string name) {
  obstacles.emplace_back(obstacle);
  maids.emplace_back(maid);
  nombre.push_back(std::move(name));
}

void MaidCanvasManager::Update() {
  if (!start) return;
  start = false;
  const int n = static_cast<int>(obstacles.size());
  if (n < minimumHouses || static_cast<int>(maids.size()) < minimumHouses) return;
  // A pairing beyond the last panel has no panel.
  for (int i = 0; i < n && i < static_cast<int>(canvas.size()) && i < static_cast<int>(maids.size()); ++i)
    if (canvas[i]) canvas[i]->Init(obstacles[i], maids[i], i < static_cast<int>(nombre.size()) ? nombre[i] : "");
}

}  // namespace wb
