/*
 * Looks up a skin's joints and parts by name, and derives a mesh's box and bounding sphere from
 * its vertices.
 */
#include "platform/render/Mesh.h"

#include <algorithm>

namespace wb {

int MeshSkin::FindJoint(const std::string& name) const {
  for (std::size_t i = 0; i < jointNames.size(); ++i)
    if (jointNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::uint32_t MeshSkin::PartBit(std::string_view name) const {
  // Bits count from 0 while parts count from 1: partNames[2] is part 3 and gives 4.
  for (std::size_t i = 0; i < partNames.size() && i < static_cast<std::size_t>(kMaxParts); ++i)
    if (partNames[i] == name) return 1u << i;
  return 0;
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = boundsCenter = Vector3(0.0f);
    boundsRadius = 0;
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
  boundsCenter = (boundsMin + boundsMax) * 0.5f;
  // Half the box's diagonal: a 2 x 2 x 1 box gives 1.5.
  boundsRadius = glm::length(boundsMax - boundsCenter);
}

}  // namespace wb
