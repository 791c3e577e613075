#pragma once
// A triangle-mesh collider for static scenery (ground, walls, terrain). It
// stays static: attached to a body it only takes part in queries and in
// contacts with dynamic convex bodies while that body is kinematic.
// Triangles are index triples into vertices, in object space.
#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace wb {

class MeshCollider : public Collider {
 public:
  void SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // Bumped by SetMesh so the backend knows to rebuild.
  int meshVersion() const { return meshVersion_; }
  ColliderShape shape() const override;

 private:
  std::vector<Vector3> vertices_;
  std::vector<std::uint32_t> indices_;
  int meshVersion_ = 0;
};

}  // namespace wb
