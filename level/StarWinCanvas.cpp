/*
 * Lights the earned stars in index order and shrinks each from `startScale` to its size. Update
 * advances `t_`, calls Light when a star's start time comes, then Land to scale those already lit.
 * SkipToEnd does all of it in one call, after which Update returns at once, since `skipped_` stays
 * set.
 */
#include "level/StarWinCanvas.h"

#include <algorithm>

#include "level/LevelManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "profile/Game_Manager.h"

namespace wb {

int StarWinCanvas::Count() const {
  if (LevelManager* level = LevelManager::instance) return level->Stars;
  if (MiniGameManager* game = MiniGameManager::instance) return game->failToLose;
  return 0;
}

bool StarWinCanvas::Finished() const {
  const int count = std::min(Count(), static_cast<int>(stars.size()));
  if (i < count) return false;
  // With the default timing, three stars finish at 0.25 + 0.35 * 2 + 0.25 = 1.2 seconds; a count
  // of zero or less is finished at once.
  return skipped_ || count <= 0 || t_ >= firstDelay + interval * static_cast<float>(count - 1) + landTime;
}

void StarWinCanvas::SkipToEnd() {
  // Set before the loop, so Light gives each star its final scale and plays no chime.
  skipped_ = true;
  while (i < Count() && i < static_cast<int>(stars.size())) Light();
  Land(1e6f);
}

void StarWinCanvas::OnEnable() {
  // Shown again before any star came (the reward announcement hid it): from the start.
  if (i == 0) t_ = 0;
}

void StarWinCanvas::Update() {
  if (skipped_ || (!LevelManager::instance && !MiniGameManager::instance)) return;
  t_ += Time::unscaledDeltaTime();
  const int count = std::min(Count(), static_cast<int>(stars.size()));
  while (i < count && t_ >= firstDelay + interval * static_cast<float>(i)) Light();
  // Until the last one lit has landed (Land clamps, so the last call leaves it at its size).
  if (i > 0 && t_ - Time::unscaledDeltaTime() <= firstDelay + interval * static_cast<float>(i - 1) + landTime) Land(t_);
}

void StarWinCanvas::Light() {
  if (stars[i]) {
    stars[i]->SetActive(true);
    stars[i]->transform()->SetLocalScale(Vector3(skipped_ ? 1 : startScale));
  }
  const Game_Manager* profile = Game_Manager::instance;
  const LevelManager* level = LevelManager::instance;
  if (!skipped_ && source && clip && profile && profile->sound && !(level && level->muteSound)) {
    source->pitch = 1 + pitchStep * static_cast<float>(i);
    source->PlayOneShot(clip);
  }
  i += 1;
}

void StarWinCanvas::Land(float elapsed) {
  for (int k = 0; k < i && k < static_cast<int>(stars.size()); ++k) {
    if (!stars[k]) continue;
    // Eased: fast at first, settling on its size.
    const float s = Mathf::Clamp01((elapsed - firstDelay - interval * static_cast<float>(k)) / landTime);
    const float left = (1 - s) * (1 - s);
    // Halfway through its landing `left` is 0.25, so a start scale of 2.4 gives 1 + 1.4 * 0.25 =
    // 1.35.
    stars[k]->transform()->SetLocalScale(Vector3(1 + (startScale - 1) * left));
  }
}

}  // namespace wb
