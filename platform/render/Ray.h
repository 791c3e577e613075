#pragma once
#include "platform/Math.h"

namespace wb {

// A half line: origin and unit direction.
struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace wb
