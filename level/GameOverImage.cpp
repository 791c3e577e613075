/*
 * Picks one of the two picture sets at start, then swaps the sprite when the level's arrowHited
 * flag asks for a different picture.
 */
#include "level/GameOverImage.h"

#include "level/LevelManager.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"

namespace wb {

void GameOverImage::Start() {
  if (!image) image = GetComponent<ui::Image>();
  bool princess = !Game_Manager::instance || Game_Manager::instance->isPrinces;
  usable = princess ? reina : rey;
}

void GameOverImage::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level || !image) return;
  int want = level->arrowHited ? 0 : 1;
  // A set too short for the wanted picture leaves the sprite unchanged.
  if (want == i || want >= static_cast<int>(usable.size())) return;
  i = want;
  image->sprite = usable[i];
}

}  // namespace wb
