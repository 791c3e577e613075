/*
 * Reduces placed boxes to convex outlines on the ground plane. BoxCorners yields world points, and
 * Hull drops their height and wraps them; it considers at most the first 16 points.
 */
#include "platform/navigation/NavFootprint.h"

#include <algorithm>
#include <array>

namespace wb {

void NavFootprint::BoxCorners(const Matrix4& m, const Vector3& center, const Vector3& size, Vector3 out[8]) {
  for (int i = 0; i < 8; ++i) {
    // Each bit of i picks a side on one axis: i = 5 gives +x, -y, +z.
    Vector3 local = center + 0.5f * size * Vector3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    out[i] = Vector3(m * Vector4(local, 1.0f));
  }
}

void NavFootprint::Hull(const Vector3* points, int count, std::vector<Vector2>& out) {
  std::array<Vector2, 16> p{};
  count = std::min(count, 16);
  for (int i = 0; i < count; ++i) p[i] = Vector2(points[i].x, points[i].z);
  std::sort(p.begin(), p.begin() + count, [](const Vector2& a, const Vector2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // Monotone chain: lower hull then upper hull.
  std::array<Vector2, 32> h{};
  int k = 0;
  // Popping on <= 0 also removes duplicate and collinear points.
  for (int i = 0; i < count; ++i) {
    while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The bound keeps this pass from popping the finished lower hull.
  for (int i = count - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // The chain ends on its starting point, so the last entry is dropped.
  out.assign(h.begin(), h.begin() + std::max(0, k - 1));
}

}  // namespace wb
