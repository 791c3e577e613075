#pragma once
// Triangles of a shape in its own space, built once and shared by every
// renderer that shows it (immutable after building). Vertices carry a colour
// so one composed mesh (a house: walls, roof, door) draws in one call; the
// material and the renderer tint multiply it.
//
// A skinned mesh (a character's body) also has a skin: per vertex up to four
// joints and weights, and the skeleton it was modelled on. Its colour alpha
// then marks clothing: alpha 0 takes the renderer's tint, alpha 1 keeps the
// vertex colour (faces, hair, boots stay what they are on every villager).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb {

struct MeshVertex {
  Vector3 position{0.0f};
  Vector3 normal{0.0f, 1.0f, 0.0f};
  Vector4 color{1.0f};
};

struct MeshSkin {
  // The skeleton, parents before children: names, parent index (-1: the
  // figure's root), rest position relative to the parent, and the matrix that
  // takes the mesh into each joint's rest space.
  std::vector<std::string> jointNames;
  std::vector<int> parents;
  std::vector<Vector3> restPositions;
  std::vector<Matrix4> inverseBind;
  // Beside Mesh::vertices, one entry each.
  std::vector<std::array<std::uint8_t, 4>> joints;
  std::vector<Vector4> weights;
  // Looks: one mesh may hold several bodies and headgear of a kind of
  // character as numbered parts. Beside the vertices: 0 always drawn, k drawn
  // when the renderer shows part k (bit k - 1 of MeshRenderer::parts). Empty:
  // every vertex always drawn. Part k is named partNames[k - 1]; at most kMaxParts.
  std::vector<std::uint8_t> parts;
  std::vector<std::string> partNames;
  static constexpr int kMaxParts = 24;  // the bits travel to the GPU in one float

  int FindJoint(const std::string& name) const;
  // The bit of a named part; 0 when the mesh has no such part.
  std::uint32_t PartBit(std::string_view name) const;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  // Bounds in the mesh's own space: box and the sphere around it.
  Vector3 boundsMin{0.0f}, boundsMax{0.0f};
  Vector3 boundsCenter{0.0f};
  float boundsRadius = 0;
  std::shared_ptr<const MeshSkin> skin;  // null for rigid meshes

  void RecalculateBounds();
  std::size_t triangleCount() const { return indices.size() / 3; }
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace wb
