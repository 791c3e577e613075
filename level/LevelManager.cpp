#include "level/LevelManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "player/ShootArrow.h"

namespace wb {

Ref<LevelManager> LevelManager::instance;

void LevelManager::Awake() {
  instance = this;
  source = GetComponent<AudioSource>();
}

void LevelManager::Start() {
  if (!bow) bow = FindObjectOfType<ShootArrow>();
}

void LevelManager::HeadShotAnimation() {
  if (!hsObject) {
    Log::Once("LevelManager.hsObject", "level has no headshot icon; its animation is skipped");
    return;
  }
  hsObject->Play("GetCoin", 0);
}

void LevelManager::SetAmmo(int amount) {
  if (!bow) {
    Log::Once("LevelManager.bow", "level has no bow; ammunition not given");
    return;
  }
  bow->arrows += amount;
}

// The kill-streak counter and gold icon join here with the level display.
void LevelManager::ZombieDead() {}

}  // namespace wb
