#pragma once
// Base of the collider components. A collider joins the physics world while it
// is enabled on an active object. It belongs to the nearest Rigidbody on its
// object or an ancestor (attachedRigidbody); without one it is static and
// follows its transform when that moves. The body is found when the collider
// (or a body above it) is placed; re-parenting a collider under another body
// takes effect the next time it is switched on or changed. A trigger never
// pushes anything: it reports overlaps through OnTriggerEnter / OnTriggerExit
// instead of contacts.
//
// Non-uniform scale: boxes scale per axis; spheres take the largest axis;
// capsules take the axis scale for their length and the largest other axis for
// their radius.
#include <cstdint>

#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace wb {

class PhysicsWorld;
struct PhysicsProxy;

class Collider : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  // The body this collider moves with; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // True while the collider takes part in the world (enabled, object active).
  bool inWorld() const { return world_ != nullptr; }
  // World-space centre of the shape.
  Vector3 worldCenter() const;

  // The shape in object space; the backend reads it when it (re)builds.
  virtual ColliderShape shape() const = 0;

  // Order key of contact callbacks: colliders first registered earlier come first.
  std::uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

  // Backend bookkeeping: its record of this collider while in the world.
  PhysicsProxy* proxy() const { return proxy_; }
  void SetProxy(PhysicsProxy* proxy) { proxy_ = proxy; }

 protected:
  // Subclasses call this after a shape field changed.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  PhysicsProxy* proxy_ = nullptr;  // owned by the backend while in the world
  std::uint64_t serial_ = 0;
  bool isTrigger_ = false;
};

}  // namespace wb
