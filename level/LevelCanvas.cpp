#include "level/LevelCanvas.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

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
  text->text = (en ? "Level " : "Nivel ") + std::to_string(shownId_);
}

}  // namespace wb
