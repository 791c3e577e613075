/*
 * Walks a pooled zombie to its target and deactivates it on arrival, which makes it available
 * again. Awake and Start choose body, gait and sound rhythm once, so these stay the same over
 * later walks. OnEnable prepares each new walk, and Update requests the path and watches the
 * distance.
 */
#include "menus/SuchMoveZombie.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "profile/Game_Manager.h"

namespace wb {

void SuchMoveZombie::Awake() {
  agent_ = GetComponent<NavMeshAgent>();
  animator_ = GetComponentInChildren<Animator>(true);
  source_ = GetComponent<AudioSource>();
  if (meshRenderer && !aspects.empty()) {
    meshRenderer->mesh = aspects[static_cast<std::size_t>(Random::Range(0, static_cast<int>(aspects.size())))];
    if (mat) meshRenderer->material = mat;
  }
}

void SuchMoveZombie::Start() {
  target = GameObject::FindWithTag("Ballons");
  const float walks[] = {1, 0, 0.5f};
  // One of three gaits with equal chance. The animation speed varies separately, so zombies with
  // the same gait do not move in step.
  walk = walks[Random::Range(0, 3)];
  if (animator_) {
    animator_->SetFloat("walk", walk);
    animator_->speed = Random::Range(0.8f, 1.2f);
  }
  InvokeRepeating(&SuchMoveZombie::WalkSound, 0, static_cast<float>(Random::Range(4, 15)));
}

void SuchMoveZombie::OnEnable() {
  if (!agent_) return;
  // Arrival switched the agent off, so it is enabled again before it is warped to the new start.
  agent_->SetEnabled(true);
  agent_->Warp(transform()->position());  // the spawner placed it while the agent was off
  sent_ = false;
}

void SuchMoveZombie::Update() {
  Game_Manager* profile = Game_Manager::instance.get();
  if (source_) source_->mute = profile && !profile->sound;
  if (!target || !agent_) return;
  const Vector3 goal = target->transform()->position();
  if (Vec3::Distance(transform()->position(), goal) <= 1) {
    // Within 1 unit counts as arrived. Deactivating the object ends this walk; the next OnEnable
    // starts another.
    agent_->SetEnabled(false);
    gameObject()->SetActive(false);
    return;
  }
  // The result is kept, so a refused request is repeated in the next frame.
  if (!sent_) sent_ = agent_->SetDestination(goal);  // the goal stands still: one plan per walk
}

void SuchMoveZombie::WalkSound() {
  Game_Manager* profile = Game_Manager::instance.get();
  // The repeating call belongs to the zombie, not to one walk, so the active check keeps it quiet
  // in the pool.
  if (!profile || !profile->sound || !gameObject()->activeInHierarchy() || !source_ || walking.empty()) return;
  Camera* cam = Camera::main();
  float distance = cam ? Vec3::Distance(transform()->position(), cam->transform()->position()) : 0;
  // Volume falls in a straight line: at 10 units with `hearing` 40 it is 0.75, and from 40 on it
  // is 0. With no camera the distance counts as 0, which gives full volume.
  source_->volume = std::max(0.0f, 1 - distance / hearing);
  if (source_->volume <= 0) return;
  source_->PlayOneShot(walking[static_cast<std::size_t>(Random::Range(0, static_cast<int>(walking.size())))]);
}

}  // namespace wb
