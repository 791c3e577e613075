/*
 * Turns simple shapes into flat-shaded triangles gathered in one growing mesh. A primitive's Add
 * method calls Begin for placement and colour, then sets a point inside the shape; both must
 * precede its faces, because Triangle reads them. Round shapes go through Lathe, which sweeps a
 * profile about Y. AddMesh bypasses Triangle and copies finished triangles, and Build hands over
 * the result and leaves the builder empty.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace wb {

namespace {

// Profile of a shape of revolution about Y: (radius, height) from bottom to top.
using Profile = std::vector<glm::vec2>;

// Samples an arc at rings + 1 points, with angles measured up from the equator; rings must be
// above zero. From -90 to 90 degrees, 6 rings give steps of 30 degrees.
Profile SphereProfile(int rings, float radius, float yOffset, float fromDeg, float toDeg) {
  Profile p;
  for (int i = 0; i <= rings; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(rings)) * Mathf::Deg2Rad;
    p.push_back({radius * std::cos(a), yOffset + radius * std::sin(a)});
  }
  return p;
}

}  // namespace

Matrix4 MeshBuilder::Place(const Vector3& position, const Vector3& scale, const Quaternion& rotation) {
  // Applies right to left: scale, rotation, translation, so the scale acts along the shape's own
  // axes.
  return glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Matrix4(1.0f), scale);
}

void MeshBuilder::Begin(const Matrix4& place, const Color& color) {
  place_ = place;
  color_ = Vector4(color.r, color.g, color.b, color.a);
}

// Every primitive here is convex around its local origin region, so a face is
// turned to point away from `inside`: winding is counter-clockwise seen from
// outside, whatever order the generator listed the corners in.
void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // The normal comes from placed corners, so uneven or mirrored scale needs no correction.
  Vector3 pa = Vector3(place_ * Vector4(a, 1.0f));
  Vector3 pb = Vector3(place_ * Vector4(b, 1.0f));
  Vector3 pc = Vector3(place_ * Vector4(c, 1.0f));
  Vector3 n = glm::cross(pb - pa, pc - pa);
  float len = glm::length(n);
  // Coinciding corners span no area and have no normal. Cylinder caps depend on this: their
  // profile ends at radius 0, so one triangle of each cap quad collapses and is dropped.
  if (len < 1e-9f) return;
  n /= len;
  Vector3 inside = Vector3(place_ * Vector4(inside_, 1.0f));
  if (glm::dot(n, (pa + pb + pc) / 3.0f - inside) < 0) {
    std::swap(pb, pc);
    n = -n;
  }
  auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  mesh_.vertices.push_back({pa, n, color_});
  mesh_.vertices.push_back({pb, n, color_});
  mesh_.vertices.push_back({pc, n, color_});
  mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

// Splits along the a-c diagonal, so the corners must run around the edge in order, in either
// direction.
void MeshBuilder::QuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  Triangle(a, b, c);
  Triangle(a, c, d);
}

MeshBuilder& MeshBuilder::AddBox(const Matrix4& place, const Color& color) {
  Begin(place, color);
  inside_ = Vector3(0.0f);
  auto P = [](int x, int y, int z) { return Vector3(x - 0.5f, y - 0.5f, z - 0.5f); };
  QuadFace(P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0));  // back (-Z)
  QuadFace(P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1));  // front (+Z)
  QuadFace(P(0, 0, 0), P(0, 0, 1), P(0, 1, 1), P(0, 1, 0));  // left
  QuadFace(P(1, 0, 0), P(1, 0, 1), P(1, 1, 1), P(1, 1, 0));  // right
  QuadFace(P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1));  // bottom
  QuadFace(P(0, 1, 0), P(1, 1, 0), P(1, 1, 1), P(0, 1, 1));  // top
  return *this;
}

// Joins neighbouring profile points with a ring of quads. At 10 segments the cylinder's three
// bands leave 10 + 20 + 10 = 40 triangles.
void MeshBuilder::Lathe(const std::vector<glm::vec2>& profile, int segments) {
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      float a0 = Mathf::PI * 2 * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = Mathf::PI * 2 * static_cast<float>(s + 1) / static_cast<float>(segments);
      auto at = [&](const glm::vec2& p, float a) { return Vector3(p.x * std::sin(a), p.y, p.x * std::cos(a)); };
      QuadFace(at(profile[i], a0), at(profile[i], a1), at(profile[i + 1], a1), at(profile[i + 1], a0));
    }
  }
}

MeshBuilder& MeshBuilder::AddSphere(const Matrix4& place, const Color& color, int segments, int rings) {
  Begin(place, color);
  inside_ = Vector3(0.0f);
  Lathe(SphereProfile(rings, 0.5f, 0.0f, -90.0f, 90.0f), segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(const Matrix4& place, const Color& color, int segments) {
  Begin(place, color);
  inside_ = Vector3(0.0f);
  Profile p = SphereProfile(3, 0.5f, -0.5f, -90.0f, 0.0f);
  // Both arcs include the equator, at heights -0.5 and 0.5; the band between those two points is
  // the straight wall.
  Profile top = SphereProfile(3, 0.5f, 0.5f, 0.0f, 90.0f);
  p.insert(p.end(), top.begin(), top.end());
  Lathe(p, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const Matrix4& place, const Color& color, int segments) {
  Begin(place, color);
  inside_ = Vector3(0.0f);
  Lathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}}, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddCone(const Matrix4& place, const Color& color, int segments) {
  Begin(place, color);
  // The origin lies in the base plane, where Triangle's facing test would give 0 for the base and
  // decide nothing.
  inside_ = Vector3(0.0f, 0.25f, 0.0f);
  Lathe({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 1.0f}}, segments);
  return *this;
}

MeshBuilder& MeshBuilder::AddWedgeRoof(const Matrix4& place, const Color& color) {
  Begin(place, color);
  inside_ = Vector3(0.0f, -0.2f, 0.0f);
  Vector3 l0(-0.5f, -0.5f, -0.5f), r0(0.5f, -0.5f, -0.5f), t0(0.0f, 0.5f, -0.5f);
  Vector3 l1(-0.5f, -0.5f, 0.5f), r1(0.5f, -0.5f, 0.5f), t1(0.0f, 0.5f, 0.5f);
  QuadFace(l0, r0, r1, l1);  // underside
  QuadFace(l0, t0, t1, l1);  // left slope
  QuadFace(r0, t0, t1, r1);  // right slope
  Triangle(l0, r0, t0);      // gables
  Triangle(l1, r1, t1);
  return *this;
}

MeshBuilder& MeshBuilder::AddPlane(const Matrix4& place, const Color& color) {
  Begin(place, color);
  // A flat sheet has no inside, so a point below it makes the face look up; AddQuad does the same
  // along Z.
  inside_ = Vector3(0.0f, -1.0f, 0.0f);
  QuadFace({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5});
  return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const Matrix4& place, const Color& color) {
  Begin(place, color);
  inside_ = Vector3(0.0f, 0.0f, 1.0f);
  QuadFace({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return *this;
}

MeshBuilder& MeshBuilder::AddPrimitive(PrimitiveType type, const Matrix4& place, const Color& color) {
  switch (type) {
    case PrimitiveType::Box: return AddBox(place, color);
    case PrimitiveType::Sphere: return AddSphere(place, color);
    case PrimitiveType::Capsule: return AddCapsule(place, color);
    case PrimitiveType::Cylinder: return AddCylinder(place, color);
    case PrimitiveType::Cone: return AddCone(place, color);
    case PrimitiveType::WedgeRoof: return AddWedgeRoof(place, color);
    case PrimitiveType::Plane: return AddPlane(place, color);
    case PrimitiveType::Quad: return AddQuad(place, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh, const Matrix4& place, const Color& tint) {
  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
  // 0) becomes (0.5, 1, 0) before normalising. The placement must be invertible, so no axis may
  // have zero scale.
  Matrix4 normalMatrix = glm::transpose(glm::inverse(place));
  Vector4 t(tint.r, tint.g, tint.b, tint.a);
  // Mirroring reverses the winding, and these triangles skip the facing test, so two corners are
  // swapped below.
  bool mirrored = glm::determinant(Matrix4(place)) < 0;
  // Source indices are shifted past the vertices already held: after one box of 36 vertices, index
  // 2 becomes 38.
  auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
  for (const auto& v : mesh.vertices) {
    Vector3 n = glm::normalize(Vector3(normalMatrix * Vector4(v.normal, 0.0f)));
    mesh_.vertices.push_back({Vector3(place * Vector4(v.position, 1.0f)), n, v.color * t});
  }
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (mirrored) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
  }
  return *this;
}

MeshPtr MeshBuilder::Build() {
  auto mesh = std::make_shared<Mesh>(std::move(mesh_));
  mesh->RecalculateBounds();
  // A fresh mesh lets the builder start another shape without touching the returned one.
  mesh_ = Mesh{};
  return mesh;
}

MeshPtr MeshBuilder::Primitive(PrimitiveType type) {
  MeshBuilder b;
  b.AddPrimitive(type, Matrix4(1.0f));
  return b.Build();
}

}  // namespace wb
