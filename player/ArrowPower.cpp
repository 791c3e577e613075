/*
 * Keeps a physics-driven arrow pointing along its velocity, then freezes it at the first contact
 * and removes it after a short delay. Clearing canHit lets one collision through, and the
 * kinematic state set there also stops Update from turning the arrow.
 */
#include "player/ArrowPower.h"

#include "characters/ZombieController.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {
constexpr float kRemoveDelay = 0.3f;  // s after the first contact
}

void ArrowPower::Start() { rigid = GetComponent<Rigidbody>(); }

void ArrowPower::Update() {
  if (!rigid || rigid->isKinematic()) return;
  Vector3 v = rigid->velocity();
  // At almost no speed there is no direction to face, so the last rotation stays.
  if (Vec3::SqrMagnitude(v) > Mathf::Epsilon) transform()->SetRotation(Quat::LookRotation(v));
}

void ArrowPower::OnCollisionEnter(const Collision& collision) {
  if (!canHit) return;
  Collider* other = collision.collider;
  if (other) {
    if (auto* zombie = other->GetComponentInParent<ZombieController>()) {
      zombie->dead = true;
      transform()->SetParent(other->transform());
    }
  }
  if (rigid) {
    rigid->SetVelocity(Vec3::zero);
    rigid->SetIsKinematic(true);
  }
  canHit = false;
  Invoke(&ArrowPower::DestroyOnTime, kRemoveDelay);
}

void ArrowPower::DestroyOnTime() { Destroy(gameObject()); }

}  // namespace wb
