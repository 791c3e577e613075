/*
 * Caps the falling body's speed, bounces it on each strike and settles its loss below the water
 * line. Two flags make steps in Update happen once: isDead for the loss, disableOnce for the
 * release when the run's canStart is set. Once isDead is set, OnHit ignores further strikes.
 */
#include "minigames/ZombieFalling.h"

#include "common/ArcheryLinks.h"
#include "minigames/BallonMinigameManager.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "profile/Game_Manager.h"

namespace wb {

void ZombieFalling::Start() {
  if (!body) body = GetComponent<Rigidbody>();
}

void ZombieFalling::Update() {
  if (body) {
    Vector3 v = body->velocity();
    float speed = glm::length(v);
    // Scaling the whole vector keeps its direction: at speed 15 and a limit of 12 each component
    // is multiplied by 0.8.
    if (speed > maxVelocity) body->SetVelocity(v * (maxVelocity / speed));
  }
  MiniGameManager* game = MiniGameManager::instance;
  const Vector3 at = transform()->position();
  if (at.y < kWaterLine && !isDead) {
    if (!game || !game->win)
      if (auto* score = FindObjectOfType<BallonMinigameManager>()) score->ballons -= 1;
    // The zombie stays below the line in later frames, so without this flag it would cost a point
    // in each of them.
    isDead = true;
    if (splash) Destroy(Instantiate(splash, at + Vector3(0, 0.3f, 0), Quat::Euler(90, 0, 0)), 2);
    if (water && ArcheryLinks::sound())
      if (auto* s = GetComponent<AudioSource>()) s->PlayOneShot(water);
  }
  if (disableOnce && game && game->canStart) {
    disableOnce = false;
    if (auto* a = GetComponent<Animator>()) a->applyRootMotion = false;
    // Held where the scene hung it until the release; from here on physics alone moves it.
    if (body) body->SetIsKinematic(false);
  }
}

void ZombieFalling::OnHit(const Vector3& /*point*/, const Vector3& /*direction*/) {
  if (isDead) return;
  if (body) {
    // The fall is cancelled first, so the bounce does not depend on how fast it was falling; by
    // default the kick is 10 to 15 upward, and the cap in Update then applies to it.
    body->SetVelocity(Vector3(0.0f));
    Vector3 kick(static_cast<float>(Random::Range(-4, 4)), 10 * Random::Range(minY, maxY),
                 static_cast<float>(Random::Range(-4, 4)));
    body->AddForce(kick, ForceMode::VelocityChange);
    body->AddTorque(Vector3(10.0f * static_cast<float>(Random::Range(-5, 5)), 0,
                            10.0f * static_cast<float>(Random::Range(-5, 5))),
                    ForceMode::Impulse);
  }
  const bool sound = ArcheryLinks::sound();
  if (zombieWilling && sound)
    if (auto* s = GetComponent<AudioSource>()) s->PlayOneShot(zombieWilling);
  if (auto* a = GetComponent<Animator>()) a->Play("hit", 0);
  if (MiniGameManager* game = MiniGameManager::instance) {
    game->gold += 1;
    if (clip && sound && game->source) game->source->PlayOneShot(clip);
  }
  if (Game_Manager* profile = Game_Manager::instance) profile->AddGold(1);
}

}  // namespace wb
