/*
 * Forwards the three button actions to the LevelManager singleton, which Level looks up anew on
 * each call; without a level an action does nothing beyond the log message.
 */
#include "level/PauseInLevel.h"

#include "level/LevelManager.h"
#include "platform/Log.h"

namespace wb {

namespace {
LevelManager* Level() {
  LevelManager* level = LevelManager::instance;
  if (!level) Log::Once("PauseInLevel.level", "pause buttons without a level");
  return level;
}
}  // namespace

void PauseInLevel::Continue() {
  if (LevelManager* l = Level()) l->ClickPause();
}
void PauseInLevel::Restart() {
  if (LevelManager* l = Level()) l->RestartLevel();
}
void PauseInLevel::Home() {
  if (LevelManager* l = Level()) l->MainMenu();
}

}  // namespace wb
