#pragma once
// A capsule collider: `height` end to end (caps included, never less than two
// radii) along `direction` (0 X, 1 Y, 2 Z), around `center`, in object space.
#include "platform/physics/Collider.h"

namespace wb {

class CapsuleCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);  // clamped to >= 0.001
  float height() const { return height_; }
  void SetHeight(float h);
  int direction() const { return direction_; }
  void SetDirection(int axis);  // clamped to 0..2
  ColliderShape shape() const override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace wb
