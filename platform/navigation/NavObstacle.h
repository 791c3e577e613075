#pragma once
// A static obstacle carved out of the navigation mesh: its footprint (a box or
// an upright cylinder, in the object's local space) and everything an agent
// radius around it leave the mesh at the next build.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class NavigationWorld;
struct NavBuildInput;
struct NavMeshBuildSettings;

class NavObstacle : public Component {
 public:
  enum class Shape { Box, Cylinder };

  Shape shape = Shape::Box;
  Vector3 center{0.0f};            // local units
  Vector3 size{1.0f, 1.0f, 1.0f};  // Box: local units
  float radius = 0.5f;             // Cylinder: local units (scaled by the larger of x and z)
  float height = 2.0f;             // Cylinder: local units, centred on `center`

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Appends the carved volume, in world units.
  void Collect(NavBuildInput& input, const NavMeshBuildSettings& settings) const;

 private:
  friend class NavigationWorld;
  NavigationWorld* world_ = nullptr;
};

}  // namespace wb
