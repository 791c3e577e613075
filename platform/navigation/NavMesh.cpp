/*
 * Forwards each query unchanged to the NavigationWorld that Get returns at the time of the call,
 * so nothing is kept here between calls.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/navigation/NavigationWorld.h"

namespace wb {

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) {
  return NavigationWorld::Get().SamplePosition(point, maxDistance, hit);
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  return NavigationWorld::Get().CalculatePath(from, to, path);
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
  return NavigationWorld::Get().Raycast(from, to, hit);
}

}  // namespace wb
