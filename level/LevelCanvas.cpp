/*
 * Writes a title into the text: the minigame controller's Lname when no level exists, otherwise
 * the translated word for level and its number.
 */
#include "level/LevelCanvas.h"

#include <string>

#include "level/LevelManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "tutorial/LanguageTable.h"

namespace wb {

void LevelCanvas::Start() {
  if (!text) text = GetComponent<ui::Text>();
}

void LevelCanvas::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level && text && MiniGameManager::instance) {
    // Inside a minigame: the controller's title, in the language it chose.
    if (text->text != MiniGameManager::instance->Lname) text->text = MiniGameManager::instance->Lname;
    return;
  }
  if (!level || !text) return;
  bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  // Both the number and the language are compared, so switching language during a level rewrites
  // the title without rebuilding it in other frames.
  if (shownId_ == level->levelId && shownEN_ == en) return;
  shownId_ = level->levelId;
  shownEN_ = en;
  text->text = LanguageTable::Load("level.txt").In(en, "Level") + " " + std::to_string(shownId_);
}

}  // namespace wb
