/*
 * Copies the level's goldAmount into the text each frame it differs from shown_, whose starting -1
 * makes an amount of 0 appear too.
 */
#include "level/GoldCanvas.h"

#include <string>

#include "level/LevelManager.h"
#include "platform/ui/Text.h"

namespace wb {

void GoldCanvas::Start() {
  if (!text) text = GetComponent<ui::Text>();
}

void GoldCanvas::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !text || shown_ == level->goldAmount) return;
  text->text = std::to_string(shown_ = level->goldAmount);
}

}  // namespace wb
