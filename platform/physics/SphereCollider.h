#pragma once
// A sphere collider of `radius` around `center`, in object space.
#include "platform/physics/Collider.h"

namespace wb {

class SphereCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  float radius() const { return radius_; }
  void SetRadius(float r);  // clamped to >= 0.001
  ColliderShape shape() const override;

 private:
  Vector3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace wb
