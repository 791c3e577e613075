/*
 * Eases the zombie to full size, lets pose judge from transform and body whether it has left the
 * ground, and turns a hit into a physics push. The growl and the animator's inAir flag follow from
 * pose, so a hit reaches them through the body's motion and not directly.
 */
#include "minigames/ZombieBasket.h"

#include <algorithm>

#include "common/ArcheryLinks.h"
#include "minigames/MiniGameBasket.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void ZombieBasket::Start() {
  if (!body) body = GetComponent<Rigidbody>();
  if (auto* a = GetComponent<Animator>()) a->speed = Random::Range(1.5f, 2.0f);
}

void ZombieBasket::Update() {
  Transform* t = transform();
  t->SetLocalScale(Vec3::Lerp(t->localScale(), Vector3(kFullScale), std::min(1.0f, 5 * Time::deltaTime())));
  if (pose.Step(*t, body.get()) == FallenOrFlying::Change::TookOff && growl && source && ArcheryLinks::sound()) {
    source->pitch = Random::Range(0.7f, 1.5f);
    source->PlayOneShot(growl);
  }
  if (auto* a = GetComponent<Animator>()) a->SetBool("inAir", pose.inAir);
}

void ZombieBasket::OnHit(const Vector3& point, const Vector3& direction) {
  MiniGameInteraction::OnHit(point, direction);
  if (body) {
    // Mirrored in the ground's plane and turned about the vertical: up and away.
    const Vector3 r{direction.x, -direction.y, direction.z};
    // A shot of (0, -0.6, 0.8) gives a fling of (0, 0.6, 0.8). The tiny upward term keeps a zero
    // direction from being normalized.
    const Vector3 fling = glm::normalize(Vector3(-r.x, r.y, r.z) + Vector3(0, 1e-6f, 0));
    body->AddForceAtPosition(fling * static_cast<float>(Random::Range(30, 40)), point, ForceMode::VelocityChange);
  }
  if (auto* court = FindObjectOfType<MiniGameBasket>()) court->InitZombie();
}

}  // namespace wb
