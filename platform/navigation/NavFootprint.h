#pragma once
// Shared geometry of the navigation sources: the horizontal outline of a
// placed box, as a convex polygon in (x, z).
#include <vector>

#include "platform/Math.h"

namespace wb {

struct NavFootprint {
  // The eight world corners of a box of `size` around local `center`.
  static void BoxCorners(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, Vector3 out[8]);
  // Convex hull of the points' (x, z), counter-clockwise.
  static void Hull(const Vector3* points, int count, std::vector<Vector2>& out);
};

}  // namespace wb
