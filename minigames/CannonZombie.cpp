/*
 * Takes a loaded zombie from zero size in the barrel to flight and to its end, by a hit or by age.
 * `isShooted` splits the two phases: before Shoot it grows and survives hits, after it a hit pays.
 */
#include "minigames/CannonZombie.h"

#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void CannonZombie::Start() {
  transform()->SetLocalScale(Vector3(0.0f));
  if (!rigid) rigid = GetComponent<Rigidbody>();
  // Held in the barrel until the shot.
  if (rigid && !isShooted) rigid->SetUseGravity(false);
}

void CannonZombie::Update() {
  const float dt = Time::deltaTime();
  // Closes a share of the gap each frame: at dt 0.02 that is 10%, so 0, 0.1, 0.19. The shot
  // freezes the size reached.
  if (!isShooted) transform()->SetLocalScale(Vec3::Lerp(transform()->localScale(), Vector3(1.0f), dt * 5));
  timeToDestroy += dt;
  // Age counts from loading, so time in the barrel shortens the flight.
  if (timeToDestroy >= kLifetime) Destroy(gameObject());
}

void CannonZombie::Shoot(const Vector3& velocity) {
  _velocity = velocity;
  if (rigid) {
    rigid->SetUseGravity(true);
    rigid->SetVelocity(velocity);
  }
  isShooted = true;
  if (anim) anim->SetEnabled(true);
}

void CannonZombie::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  if (!isShooted) return;
  if (MiniGameManager* game = MiniGameManager::instance) {
    game->GetMoney(10);
    game->starts += 1;
  }
  if (explosion) Destroy(Instantiate(explosion, transform()->position(), Quat::identity), 2);
  Destroy(gameObject());
}

}  // namespace wb
