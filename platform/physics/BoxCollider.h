#pragma once
// A box collider: full extents `size` around `center`, in object space.
#include "platform/physics/Collider.h"

namespace wb {

class BoxCollider : public Collider {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s);  // each axis clamped to >= 0.001
  ColliderShape shape() const override;

 private:
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
};

}  // namespace wb
