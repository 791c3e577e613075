#pragma once
// Marks static geometry agents may walk on: a box, a plane or a triangle list,
// given in the object's local space (its transform places, turns and scales
// it). Upright boxes are solid: their inside never becomes floor, their top does.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class NavigationWorld;
struct NavBuildInput;
struct NavMeshBuildSettings;

class NavWalkable : public Component {
 public:
  enum class Shape { Box, Plane, Mesh };

  Shape shape = Shape::Box;
  Vector3 center{0.0f};          // local units
  Vector3 size{1.0f, 1.0f, 1.0f};  // local units; a plane uses x and z, lying at center.y
  std::vector<Vector3> vertices;   // Mesh: local points
  std::vector<int> triangles;      // Mesh: three indices per triangle

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Appends this source's world triangles (and the inside of a solid box).
  void Collect(NavBuildInput& input, const NavMeshBuildSettings& settings) const;

 private:
  friend class NavigationWorld;
  void CollectBox(NavBuildInput& input, const NavMeshBuildSettings& settings) const;
  void CollectPlane(NavBuildInput& input) const;
  void CollectMesh(NavBuildInput& input) const;
  NavigationWorld* world_ = nullptr;
};

}  // namespace wb
