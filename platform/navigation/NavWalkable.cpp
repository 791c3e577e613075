/*
 * Turns walkable components into world-space triangles for the mesh builder, appending to an input
 * shared by all sources. Switching a component on or off only registers it with the navigation
 * world; Collect runs later, during a build, and branches by shape. Boxes and planes have their
 * winding corrected here, while mesh triangles keep the order they were given. An upright box also
 * adds a carved volume for its inside.
 */
#include "platform/navigation/NavWalkable.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"
#include "platform/navigation/NavFootprint.h"
#include "platform/navigation/NavigationBackend.h"
#include "platform/navigation/NavigationWorld.h"

namespace wb {
namespace {

// The array holds three floats per vertex, so the index returned is the float count divided by
// three, less one.
int AddVertex(NavBuildInput& input, const Vector3& v) {
  input.vertices.insert(input.vertices.end(), {v.x, v.y, v.z});
  return static_cast<int>(input.vertices.size() / 3) - 1;
}

// Appends a triangle wound so that its normal points along `outward`.
void AddTriangle(NavBuildInput& input, int a, int b, int c, const Vector3& outward) {
  auto at = [&](int i) { return Vector3(input.vertices[i * 3], input.vertices[i * 3 + 1], input.vertices[i * 3 + 2]); };
  Vector3 n = glm::cross(at(b) - at(a), at(c) - at(a));
  // Swapping two corners flips the normal, which also covers mirrored scales where a fixed corner
  // order would face inwards.
  if (glm::dot(n, outward) < 0) std::swap(b, c);
  input.triangles.insert(input.triangles.end(), {a, b, c});
}

}  // namespace

void NavWalkable::Awake() { world_ = &NavigationWorld::Get(); }
void NavWalkable::OnEnable() {
  if (world_) world_->AddSource(this);
}
void NavWalkable::OnDisable() {
  if (world_) world_->RemoveSource(this);
}

void NavWalkable::Collect(NavBuildInput& input, const NavMeshBuildSettings& settings) const {
  switch (shape) {
    case Shape::Box: CollectBox(input, settings); break;
    case Shape::Plane: CollectPlane(input); break;
    case Shape::Mesh: CollectMesh(input); break;
  }
}

void NavWalkable::CollectBox(NavBuildInput& input, const NavMeshBuildSettings& settings) const {
  Vector3 c[8];
  NavFootprint::BoxCorners(transform()->localToWorldMatrix(), center, size, c);
  // Taken before this box's corners are added: earlier sources have already filled part of the
  // array.
  const int base = static_cast<int>(input.vertices.size() / 3);
  for (const Vector3& v : c) AddVertex(input, v);
  Vector3 mid(0.0f);
  for (const Vector3& v : c) mid += v * 0.125f;
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; each face is the four
  // corners sharing one bit value.
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      int q[4], n = 0;
      for (int i = 0; i < 8; ++i)
        if (((i >> axis) & 1) == side) q[n++] = i;
      // q holds the face in bit order: 0-1-3-2 goes round it.
      Vector3 faceMid = 0.25f * (c[q[0]] + c[q[1]] + c[q[2]] + c[q[3]]);
      // From the box centre through the face centre, so it points outwards under any rotation.
      Vector3 out = faceMid - mid;
      AddTriangle(input, base + q[0], base + q[1], base + q[3], out);
      AddTriangle(input, base + q[0], base + q[3], base + q[2], out);
    }
  }
  // An upright box is solid: floor found inside it is not floor. Its top stays.
  const Vector3 up = glm::normalize(Vector3(c[2] - c[0]));
  // c[2] and c[0] differ only in local y. Tilts beyond about 8 degrees keep their faces but get no
  // carved inside; an upside-down box still passes.
  if (std::abs(up.y) < 0.99f) return;
  float bottom = c[0].y, top = c[0].y;
  for (const Vector3& v : c) {
    bottom = std::min(bottom, v.y);
    top = std::max(top, v.y);
  }
  // Two cells below the top, so carving does not take the top surface with it. With default
  // settings a box from y 0 to 1 is carved from -0.4 to 0.6.
  const float lid = top - 2 * settings.cellHeight;
  // A box no thicker than two cells has no inside left to carve.
  if (lid <= bottom) return;
  NavBuildInput::Volume inside;
  NavFootprint::Hull(c, 8, inside.outline);
  inside.minY = bottom - settings.agentMaxClimb;
  inside.maxY = lid;
  input.carved.push_back(std::move(inside));
}

void NavWalkable::CollectPlane(NavBuildInput& input) const {
  const Matrix4& m = transform()->localToWorldMatrix();
  const int base = static_cast<int>(input.vertices.size() / 3);
  for (int i = 0; i < 4; ++i) {
    // Bit 0 of i picks the x side and bit 1 the z side, so 0-1-3-2 goes round the rectangle.
    Vector3 local = center + 0.5f * Vector3(i & 1 ? size.x : -size.x, 0.0f, i & 2 ? size.z : -size.z);
    AddVertex(input, Vector3(m * Vector4(local, 1.0f)));
  }
  const Vector3 up = transform()->up();
  // Unrotated, corners 0, 1, 3 give a normal along -y, so AddTriangle stores them as 0, 3, 1.
  AddTriangle(input, base + 0, base + 1, base + 3, up);
  AddTriangle(input, base + 0, base + 3, base + 2, up);
}

void NavWalkable::CollectMesh(NavBuildInput& input) const {
  const Matrix4& m = transform()->localToWorldMatrix();
  const int base = static_cast<int>(input.vertices.size() / 3);
  const int count = static_cast<int>(vertices.size());
  for (const Vector3& v : vertices) AddVertex(input, Vector3(m * Vector4(v, 1.0f)));
  // One or two leftover indices at the end are ignored.
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Indices are checked against this mesh's own vertices before base is added; otherwise a bad
    // one could point into another source's vertices.
    if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
    input.triangles.insert(input.triangles.end(), {base + a, base + b, base + c});
  }
}

}  // namespace wb
