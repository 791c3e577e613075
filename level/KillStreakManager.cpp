/*
 * Killed counts a kill and restarts the countdown; Update runs it down and settles the streak when
 * it ends. A streak is marked for pay only once Update has seen it above one with time left.
 * Without a LevelManager no gold is paid.
 */
#include "level/KillStreakManager.h"

#include <algorithm>

#include "level/GoldHolder.h"
#include "level/LevelManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"

namespace wb {

Ref<KillStreakManager> KillStreakManager::instance;

void KillStreakManager::Awake() { instance = this; }

void KillStreakManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

void KillStreakManager::Killed(bool ballon) {
  if (!ballon) killStreak += 1;
  if (display) display->Play(a, 0);
  t = time;
  if (!ballon && killStreak > 1) Chime();
}

void KillStreakManager::Chime() {
  LevelManager* level = LevelManager::instance;
  if (!source || !chime || (level && level->muteSound)) return;
  // The second kill sounds at pitch 1, the third at 1.07; from the eleventh on, the top of 1.6
  // holds.
  source->pitch = std::min(chimeTop, 1 + chimeStep * static_cast<float>(killStreak - 2));
  source->PlayOneShot(chime);
}

void KillStreakManager::Update() {
  t -= Time::deltaTime();
  if (t <= 0) {
    if (isActivate) {
      isActivate = false;
      // Must come before the count is zeroed below, since the pay is multiplied by it.
      Reward();
    }
    if (textHolder && textHolder->activeSelf()) textHolder->SetActive(false);
    killStreak = 0;
  } else if (killStreak > 1) {
    isActivate = true;
    if (textHolder && !textHolder->activeSelf()) textHolder->SetActive(true);
  }
  if (number && shown_ != killStreak) number->text = std::to_string(shown_ = killStreak);
  if (payoutLeft_ > 0 && (payoutLeft_ -= Time::deltaTime()) <= 0 && payout) payout->gameObject()->SetActive(false);
}

void KillStreakManager::Reward() {
  if (goldHolder) goldHolder->GetMoney();
  // Three kills at 10 each add 30.
  if (LevelManager* level = LevelManager::instance) level->goldAmount += goldPerKill * killStreak;
  if (!payout) return;
  payout->text = "+" + std::to_string(goldPerKill * killStreak);  // once a streak, not a frame
  payout->gameObject()->SetActive(true);
  payoutLeft_ = payoutSeconds;
}

}  // namespace wb
