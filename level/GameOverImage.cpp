/*
 * Chooses the ruler's pictures once at start, then turns the level's arrow flag into an index each
 * frame and changes picture and line only when that index moves.
 */
#include "level/GameOverImage.h"

#include "level/LevelManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

void GameOverImage::Start() {
  if (!image) image = GetComponent<ui::Image>();
  // Without a profile the princess is shown.
  princess_ = !Game_Manager::instance || Game_Manager::instance->isPrinces;
  usable = princess_ ? reina : rey;
}

void GameOverImage::Update() {
  LevelManager* level = LevelManager::instance;
  if (!level) return;
  int want = level->arrowHited ? 0 : 1;
  if (want == i) return;
  i = want;
  if (image && want < static_cast<int>(usable.size())) image->sprite = usable[i];
  if (cause) cause->text = causes[princess_ ? 0 : 1][i];
}

}  // namespace wb
