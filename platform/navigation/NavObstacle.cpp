/*
 * Turns an obstacle component into one convex prism for the mesh builder. Switching it on or off
 * only changes its registration with the navigation world, which marks the mesh as out of date.
 * Collect runs while the world builds and reads the transform then, so a moved object keeps its
 * old hole until another build.
 */
#include "platform/navigation/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/navigation/NavFootprint.h"
#include "platform/navigation/NavigationBackend.h"
#include "platform/navigation/NavigationWorld.h"

namespace wb {
namespace {
// Corners lie at 1 / cos(15°) = 1.035 radii, so the carved shape reaches at most about 3.5% past
// the circle.
constexpr int kCylinderSides = 12;
}

void NavObstacle::Awake() { world_ = &NavigationWorld::Get(); }
void NavObstacle::OnEnable() {
  if (world_) world_->AddObstacle(this);
}
void NavObstacle::OnDisable() {
  if (world_) world_->RemoveObstacle(this);
}

void NavObstacle::Collect(NavBuildInput& input, const NavMeshBuildSettings& settings) const {
  const Transform* t = transform();
  NavBuildInput::Volume v;
  Vector3 points[kCylinderSides > 8 ? kCylinderSides : 8];
  int count = 0;
  float bottom = 0, top = 0;
  if (shape == Shape::Box) {
    NavFootprint::BoxCorners(t->localToWorldMatrix(), center, size, points);
    count = 8;
    bottom = top = points[0].y;
    for (int i = 0; i < count; ++i) {
      bottom = std::min(bottom, points[i].y);
      top = std::max(top, points[i].y);
    }
  } else {
    const Vector3 scale = t->lossyScale();
    const Vector3 mid = t->TransformPoint(center);
    // Polygon drawn around the circle, so the circle is inside it.
    const float r = radius * std::max(std::abs(scale.x), std::abs(scale.z)) /
                    std::cos(Mathf::PI / kCylinderSides);
    for (int i = 0; i < kCylinderSides; ++i) {
      const float a = 2 * Mathf::PI * i / kCylinderSides;
      points[count++] = mid + Vector3(r * std::cos(a), 0.0f, r * std::sin(a));
    }
    // Only the scale affects the height: the prism stays upright however the object is tilted.
    const float half = 0.5f * height * std::abs(scale.y);
    bottom = mid.y - half;
    top = mid.y + half;
  }
  NavFootprint::Hull(points, count, v.outline);
  // Down to the floor it stands on, even if that floor is a step lower.
  v.minY = bottom - settings.agentMaxClimb - settings.cellHeight;
  // No margin on top: with default settings a box from y 0 to 1 carves from -0.6 to 1.
  v.maxY = top;
  input.carved.push_back(std::move(v));
}

}  // namespace wb
