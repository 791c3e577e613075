#include "characters/ZombieController.h"

#include <cmath>

#include "characters/RagdollController.h"
#include "level/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Camera.h"

namespace wb {

namespace {

constexpr float kSwitchOffDelay = 0.6f;  // seconds the body lies limp before it goes

}  // namespace

void ZombieController::Dead(bool headshot) {
  // The floating gold text joins here with the level display.
  if (Camera* cam = Camera::main()) {
    float distance = Vec3::Distance(cam->transform()->position(), transform()->position());
    goldReward += Mathf::RoundToInt(distance / 10);
  }
  if (headshot) goldReward *= 2;
  dead = true;
}

void ZombieController::Update() {
  if (!dead) return;
  if (!deadOnce) Die();
  deadIndex += 1;
  if (std::fmod(deadIndex, timeToDispawn) == 0) gameObject()->SetActive(false);
}

void ZombieController::Die() {
  deadOnce = true;
  if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->ActiveRagdoll();
  if (LevelManager* level = LevelManager::instance) {
    level->goldAmount += goldReward;
    level->ZombieDead();
    level->zombieDead += 1;
  }
  Invoke(&ZombieController::DeactivateRagdoll, kSwitchOffDelay);
}

void ZombieController::DeactivateRagdoll() {
  if (auto* ragdoll = GetComponentInChildren<RagdollController>(true)) ragdoll->DeactivateRagdoll();
  gameObject()->SetActive(false);
}

}  // namespace wb
