/*
 * Registers the collider with the physics world while enabled and forwards edits to it; world_
 * doubles as the membership flag.
 */
#include "platform/physics/Collider.h"

#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(shape().center); }

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Get();
  world_->Add(this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

void Collider::ShapeChanged() {
  // Outside the world an edit only updates the fields; OnEnable registers the collider afterwards.
  if (world_) world_->Changed(this);
}

}  // namespace wb
