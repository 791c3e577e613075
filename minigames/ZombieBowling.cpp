/*
 * Shows one picture at random, then lets pose drive a countdown: taking off starts Disapear, and
 * standing again cancels it. disappearing_ links Update and the routine, holding the id of the
 * running countdown or 0.
 */
#include "minigames/ZombieBowling.h"

#include "common/ArcheryLinks.h"
#include "minigames/BowlingManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void ZombieBowling::Start() {
  if (!body) body = GetComponent<Rigidbody>();
  if (!aspects.empty()) {
    const int chosen = Random::Range(0, static_cast<int>(aspects.size()));
    for (int i = 0; i < static_cast<int>(aspects.size()); ++i)
      if (aspects[i]) aspects[i]->SetActive(i == chosen);
  }
  if (auto* a = GetComponent<Animator>()) a->speed = Random::Range(1.5f, 2.0f);
}

void ZombieBowling::Update() {
  switch (pose.Step(*transform(), body.get())) {
    case FallenOrFlying::Change::TookOff:
      if (growl && source && ArcheryLinks::sound()) {
        source->pitch = Random::Range(0.7f, 1.5f);
        source->PlayOneShot(growl);
      }
      disappearing_ = StartCoroutine(Disapear());
      break;
    case FallenOrFlying::Change::Stood:
      // Without this stop an old countdown would run into a later fall: down at 0 s, up at 2 s and
      // down at 2.5 s would end at 3 s instead of 5.5 s.
      if (disappearing_) StopCoroutine(disappearing_);
      disappearing_ = 0;
      break;
    case FallenOrFlying::Change::None: break;
  }
  if (auto* a = GetComponent<Animator>()) a->SetBool("inAir", pose.inAir);
}

Routine ZombieBowling::Disapear() {
  co_await WaitForSeconds(kDownTime);
  // The wait is over, so the id is cleared before any exit and Update has no finished routine to
  // stop.
  disappearing_ = 0;
  if (!pose.inAir) co_return;
  if (MiniGameManager* game = MiniGameManager::instance) game->GetMoney(1);
  if (disappear) Destroy(Instantiate(disappear, transform()->position(), Quat::identity), 2);
  if (BowlingManager* m = BowlingManager::instance) m->targets -= 1;
  Destroy(gameObject());
}

void ZombieBowling::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  if (!body) return;
  // Mirrored in the ground's plane, then turned about the vertical.
  const Vector3 r{direction.x, -direction.y, direction.z};
  // The height is dropped but the rest keeps its length, so a steep shot pushes less: a level part
  // of 0.5 gives 30.
  body->AddForceAtPosition(Vector3(-r.x, 0, r.z) * kPush, point, ForceMode::VelocityChange);
}

}  // namespace wb
