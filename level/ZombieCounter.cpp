/*
 * Start falls back to the text on its own object, and Update rewrites it from the level's counts.
 */
#include "level/ZombieCounter.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/ui/Text.h"

namespace wb {

void ZombieCounter::Start() {
  if (!text) text = GetComponent<ui::Text>();
}

void ZombieCounter::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !text) return;
  int total = static_cast<int>(level->totalZombies.size());
  // The string is rebuilt only when a count changes; the shown values start at -1, so a first "0 /
  // 0" is still written.
  if (shownDead_ == level->zombieDead && shownTotal_ == total) return;
  shownDead_ = level->zombieDead;
  shownTotal_ = total;
  text->text = std::to_string(shownDead_) + " / " + std::to_string(total);
}

}  // namespace wb
