#pragma once
// What OnCollisionEnter / OnCollisionExit receive: the other side of the
// contact, seen from the receiving object. Plain data, valid for the call only.
#include <array>

#include "platform/physics/PhysicsTypes.h"

namespace wb {

class GameObject;

class Collision {
 public:
  static constexpr int MaxContacts = 4;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its attached body, or null for a static collider
  // The other body's object when it has a body, else the other collider's object.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other side relative to this one at the first contact point.
  Vector3 relativeVelocity{0.0f};
  // Contact points of the step that began the contact; none on exit.
  std::array<ContactPoint, MaxContacts> contacts{};
  int contactCount = 0;

  const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace wb
