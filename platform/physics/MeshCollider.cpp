/*
 * Takes over triangle data; shape() reports only the kind, leaving the geometry to the accessors.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace wb {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Integer division drops an incomplete last triangle: 8 indices become 6.
  indices_.resize(indices_.size() / 3 * 3);
  ++meshVersion_;
  ShapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  return s;
}

}  // namespace wb
