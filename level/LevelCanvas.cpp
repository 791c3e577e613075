#include "level/LevelCanvas.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "tutorial/LanguageTable.h"

namespace wb {

void LevelCanvas::Start() {
  if (!text) text = GetComponent<ui::Text>();
}

void LevelCanvas::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !text) return;
  bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  if (shownId_ == level->levelId && shownEN_ == en) return;
  shownId_ = level->levelId;
  shownEN_ = en;
  text->text = LanguageTable::Load("level.txt").In(en, "Level") + " " + std::to_string(shownId_);
}

}  // namespace wb
