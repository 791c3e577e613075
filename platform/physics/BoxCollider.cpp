/*
 * Stores a box's centre and extents, announcing each edit through ShapeChanged only once the new
 * value is in place.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace wb {

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = glm::max(s, Vector3(0.001f));
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

}  // namespace wb
