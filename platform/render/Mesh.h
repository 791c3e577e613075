#pragma once
// Triangles of a shape in its own space, built once and shared by every
// renderer that shows it (immutable after building). Vertices carry a colour
// so one composed mesh (a house: walls, roof, door) draws in one call; the
// material and the renderer tint multiply it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Math.h"

namespace wb {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector4 color{1.0f};
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Bounds in the mesh's own space: box and the sphere around it.
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};
  Vector3 boundsCenter{0.0f};
  float boundsRadius = 0;

  void RecalculateBounds();
  std::size_t triangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace wb
