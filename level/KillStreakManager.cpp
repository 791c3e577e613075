/*
 * Killed restarts the countdown in t and raises the count; Update runs the countdown down, arms
 * isActivate once the count passes one, and on expiry pays through Reward before clearing the
 * count.
 */
#include "level/KillStreakManager.h"

#include "level/GoldHolder.h"
#include "level/LevelManager.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"

namespace wb {

Ref<KillStreakManager> KillStreakManager::instance;

void KillStreakManager::Awake() { instance = this; }

void KillStreakManager::OnDestroy() {
  // A newer manager may already hold the slot, so just its own entry is cleared.
  if (instance.get() == this) instance = nullptr;
}

void KillStreakManager::Killed(bool ballon) {
  if (!ballon) killStreak += 1;
  if (display) display->Play(a, 0);
  t = time;
}

void KillStreakManager::Update() {
  t -= Time::deltaTime();
  if (t <= 0) {
    if (isActivate) {
      isActivate = false;
      Reward();
    }
    if (textHolder && textHolder->activeSelf()) textHolder->SetActive(false);
    killStreak = 0;
  } else if (killStreak > 1) {
    isActivate = true;
    if (textHolder && !textHolder->activeSelf()) textHolder->SetActive(true);
  }
  if (number && shown_ != killStreak) number->text = std::to_string(shown_ = killStreak);
}

void KillStreakManager::Reward() {
  if (goldHolder) goldHolder->GetMoney();
  // A streak of 3 at 10 gold adds 30, which needs killStreak not yet reset.
  if (LevelManager* level = LevelManager::instance) level->goldAmount += goldPerKill * killStreak;
}

}  // namespace wb
