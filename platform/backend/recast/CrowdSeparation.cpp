#include "platform/backend/recast/CrowdSeparation.h"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {
constexpr float kResolveFactor = 0.7f;  // under-relaxed, so pairs settle without jitter
}

std::uint32_t CrowdSeparation::Cell(int cx, int cz) const {
  const auto h = static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
  return (h ^ (h >> 13)) & mask_;
}

// Cells two of the widest radii across: every overlap is within the 3 x 3 cells around.
void CrowdSeparation::Bin() {
  float widest = 0;
  for (const Body& b : bodies_) widest = std::max(widest, b.radius);
  cell_ = std::max(2 * widest, 0.05f);
  std::size_t cells = 16;
  while (cells < 2 * bodies_.size()) cells *= 2;
  mask_ = static_cast<std::uint32_t>(cells - 1);
  head_.assign(cells, -1);
  next_.resize(bodies_.size());
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    const std::uint32_t c = Cell(static_cast<int>(std::floor(bodies_[i].x / cell_)),
                                 static_cast<int>(std::floor(bodies_[i].z / cell_)));
    next_[i] = head_[c];
    head_[c] = static_cast<int>(i);
  }
}

void CrowdSeparation::Resolve(int passes) {
  const std::size_t n = bodies_.size();
  if (n < 2) return;
  Bin();  // bodies move a fraction of a radius per pass: the bins stay good
  dx_.resize(n);
  dz_.resize(n);
  for (int pass = 0; pass < passes; ++pass) {
    bool any = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Body& a = bodies_[i];
      const int cx = static_cast<int>(std::floor(a.x / cell_)), cz = static_cast<int>(std::floor(a.z / cell_));
      float sx = 0, sz = 0, w = 0;
      for (int ox = -1; ox <= 1; ++ox)
        for (int oz = -1; oz <= 1; ++oz)
          for (int j = head_[Cell(cx + ox, cz + oz)]; j >= 0; j = next_[static_cast<std::size_t>(j)]) {
            const Body& b = bodies_[static_cast<std::size_t>(j)];
            if (b.group == a.group) continue;  // its own crowd handles those
            const float ddx = a.x - b.x, ddz = a.z - b.z, reach = a.radius + b.radius;
            const float d2 = ddx * ddx + ddz * ddz;
            if (d2 >= reach * reach) continue;
            const float d = std::sqrt(d2);
            if (d < 1e-4f) {
              // On top of each other: apart along x, each its own way.
              const float side = static_cast<std::size_t>(j) < i ? 1.0f : -1.0f;
              sx += side * 0.01f;
            } else {
              const float k = (reach - d) * 0.5f * kResolveFactor / d;
              sx += ddx * k;
              sz += ddz * k;
            }
            w += 1;
          }
      dx_[i] = w > 0 ? sx / w : 0;
      dz_[i] = w > 0 ? sz / w : 0;
      any = any || w > 0;
    }
    if (!any) return;
    for (std::size_t i = 0; i < n; ++i) {
      if (dx_[i] == 0 && dz_[i] == 0) continue;
      bodies_[i].x += dx_[i];
      bodies_[i].z += dz_[i];
      bodies_[i].pushed = true;
    }
  }
}

}  // namespace wb
