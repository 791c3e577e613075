/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged and hands both out
 * as a ColliderShape on request.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace wb {

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = std::max(r, 0.001f);
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

}  // namespace wb
