#include "minigames/MinigameZombieConversion.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "minigames/MiniGameManager.h"
#include "minigames/MinigameConversionManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"

namespace wb {

namespace {

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return r.get() == item; });
}

}  // namespace

void MinigameZombieConversion::Start() {
  if (!agent) agent = GetComponent<NavMeshAgent>();
  if (!animator) animator = GetComponentInChildren<Animator>();
  if (animator) animator->applyRootMotion = false;
  if (!source) source = GetComponent<AudioSource>();
}

void MinigameZombieConversion::ShowLook() {
  if (aspects[0]) aspects[0]->SetActive(!isZombie);
  if (aspects[1]) aspects[1]->SetActive(isZombie);
  if (agent) agent->speed = isZombie ? kZombieSpeed : kHumanSpeed;
  if (!isZombie || zombieShown_) return;
  zombieShown_ = true;
  const Vector3 at = transform()->position() + Vector3(0, 1, 0);
  if (conversionEffect) Destroy(Instantiate(conversionEffect, at, Quat::identity), 2);
  if (screamHuman && source && ArcheryLinks::sound()) source->PlayOneShot(screamHuman);
}

void MinigameZombieConversion::Update() {
  MiniGameManager* game = MiniGameManager::instance;
  MinigameConversionManager* manager = MinigameConversionManager::instance;
  if (!agent || !game || !manager) {
    Log::Once("MinigameZombieConversion.refs", "conversion character without agent, controller or manager; it stands");
    return;
  }
  const bool held = game->pause || game->win || game->lose || manager->refused();
  // Before the release they stand too, in their looks: no one is turned
  // while the bow cannot shoot, and the player sees who is who.
  agent->isStopped = held || !game->canStart;
  if (held) return;
  ShowLook();
  if (!game->canStart) return;
  if (isZombie) {
    if (!prey || prey->isZombie) {
      ZombieSearchTarget();
      return;
    }
    if (canAttack && Vec3::Distance(transform()->position(), prey->transform()->position()) <= kSlapReach) {
      Invoke(&MinigameZombieConversion::Hit, 1);
      if (animator) animator->Play("Guantazo", 0);
      canAttack = false;
    }
    agent->SetDestination(prey->transform()->position());
    return;
  }
  if (!hasTarget) {
    HumanSearchTarget();
    return;
  }
  if (Vec3::Distance(transform()->position(), target) <= kArrive) HumanSearchTarget();
  agent->SetDestination(target);
}

void MinigameZombieConversion::ZombieSearchTarget() {
  if (animator) animator->Play("ZombieRun", 0);
  MinigameConversionManager* manager = MinigameConversionManager::instance;
  if (manager && !manager->humans.empty())
    prey = manager->humans[static_cast<std::size_t>(Random::Range(0, static_cast<int>(manager->humans.size())))];
  canAttack = true;
}

void MinigameZombieConversion::HumanSearchTarget() {
  MinigameConversionManager* manager = MinigameConversionManager::instance;
  if (!manager || manager->targets.empty()) {
    Log::Once("MinigameZombieConversion.points", "conversion human without points to wander to; it stays");
    target = transform()->position();
  } else {
    target = manager->targets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(manager->targets.size())))];
  }
  hasTarget = true;
}

void MinigameZombieConversion::Hit() {
  // The slap lands even if the human has stepped away meanwhile.
  if (prey) prey->GetHitted();
}

void MinigameZombieConversion::GetHitted() {
  if (MinigameConversionManager* manager = MinigameConversionManager::instance) {
    const bool listed = std::any_of(manager->zombies.begin(), manager->zombies.end(),
                                    [this](const Ref<MinigameZombieConversion>& z) { return z.get() == this; });
    if (!listed) manager->zombies.emplace_back(this);
  }
  isZombie = true;
}

void MinigameZombieConversion::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  MiniGameManager* game = MiniGameManager::instance;
  MinigameConversionManager* manager = MinigameConversionManager::instance;
  const bool sound = ArcheryLinks::sound();
  const Vector3 at = transform()->position();
  if (isZombie) {
    if (game && manager) {
      game->gold += static_cast<int>(manager->humans.size()) / 4;
      game->PlayMultiple(game->goldSound);
    }
    if (manager) Remove(manager->zombies, this);
    if (game && sound) game->PlaySound(screamZombie);
    if (zombieDeathEffect) Destroy(Instantiate(zombieDeathEffect, at, Quat::identity), 2);
  } else {
    if (manager) Remove(manager->humans, this);
    if (game && sound) game->PlaySound(screamHuman);
    if (conversionEffect) Destroy(Instantiate(conversionEffect, at, Quat::identity), 2);
  }
  Destroy(gameObject());
}

}  // namespace wb
