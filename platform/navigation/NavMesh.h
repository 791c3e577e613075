#pragma once
// Queries on the built navigation mesh, for game code: snap a point onto the
// mesh, plan a path, cast a ray along the floor. All go to the current
// engine's NavigationWorld; with no mesh built they report failure.
#include <vector>

#include "platform/Math.h"

namespace wb {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the destination
  PathPartial,   // ends at the reachable point nearest to the destination
  PathInvalid,   // no path (no mesh, or the start is off it)
};

struct NavMeshHit {
  Vector3 position{0.0f};  // the point found (on the mesh)
  Vector3 normal{0.0f};    // ray casts: normal of the wall hit, horizontal
  float distance = 0;      // units from the query point
  bool hit = false;
};

struct NavMeshPath {
  std::vector<Vector3> corners;  // start, turning points, end
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void Clear() { corners.clear(); status = NavMeshPathStatus::PathInvalid; }
};

struct NavMesh {
  // Nearest point of the mesh within maxDistance units of `point`.
  static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
  // Plans a path between the mesh points nearest to `from` and `to`. True
  // when a path (complete or partial) was found.
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
  // Walks a straight line along the mesh from the mesh point nearest `from`
  // (within NavigationConfig::snapDistance) towards `to`. True if a wall or
  // mesh edge blocks it; `hit` is where it stopped either way.
  static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);
};

}  // namespace wb
