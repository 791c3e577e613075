/*
 * Holds the zombie until the controller's `canStart`, then limits its speed each frame while
 * arrows kick it upward. Leaving the band or touching a marked object leads to End, which hands
 * the verdict to the score counter.
 */
#include "minigames/FlappyZombie.h"

#include "minigames/BallonMinigameManager.h"
#include "minigames/FlappyCollider.h"
#include "minigames/FlappyZombieObjects.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void FlappyZombie::Start() {
  if (!rigid) rigid = GetComponent<Rigidbody>();
}

void FlappyZombie::End() {
  // The zombie may stay out of the band for many frames or touch several things; only the first
  // counts.
  if (ended_) return;
  ended_ = true;
  if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->EndGame();
}

void FlappyZombie::Update() {
  const float dt = Time::deltaTime();
  // The cap on the blend makes a long frame land on 3 instead of passing it. The initial 2 is left
  // alone until the first hit.
  if (_velocity > 3) _velocity = glm::mix(_velocity, 3.0f, std::min(1.0f, dt));
  if (rigid) {
    const Vector3 v = rigid->velocity();
    const float speed = glm::length(v);
    // Scaling keeps the direction: at speed 6 with a limit of 3 the vector is halved.
    if (speed > _velocity) rigid->SetVelocity(v * (_velocity / speed));
  }
  MiniGameManager* game = MiniGameManager::instance;
  if (!released_ && game && game->canStart) {
    released_ = true;
    if (auto* a = GetComponent<Animator>()) a->applyRootMotion = false;
    if (rigid) rigid->SetIsKinematic(false);  // hung where the scene put it until the release
  }
  const float y = transform()->position().y;
  if (y < kLowest || y > kHighest) End();
}

void FlappyZombie::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  // Raised together with the kick, or the limit in Update could cut it short.
  _velocity = 10;
  if (rigid) rigid->SetVelocity(Vector3(0, upforce, 0));
  if (MiniGameManager* game = MiniGameManager::instance) game->GetMoney(1);
}

void FlappyZombie::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  if (other->GetComponentInParent<FlappyZombieObjects>() || other->GetComponentInParent<FlappyCollider>()) End();
}

}  // namespace wb
