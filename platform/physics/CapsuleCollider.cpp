/*
 * Keeps capsule dimensions within range as they are set and announces each edit through
 * ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace wb {

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = std::max(r, 0.001f);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = std::max(h, 0.0f);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  // Raising the height here leaves the setters independent of order: radius 0.5 with height 0.6
  // reports 1.0, while height_ stays 0.6.
  s.height = std::max(height_, 2.0f * radius_);
  s.direction = direction_;
  return s;
}

}  // namespace wb
