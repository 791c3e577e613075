#pragma once
// Builds low-poly meshes from primitives. Faces are flat shaded (each face has
// its own vertices) for the faceted look. Every Add* takes a placement in the
// mesh's space and a vertex colour, so several primitives compose one mesh.
// Unit primitives: box 1 x 1 x 1, sphere diameter 1, capsule and cylinder
// height 2 and diameter 1, cone height 1 and base diameter 1, all centred on
// the origin (cone: base at y = 0); wedge roof 1 x 1 x 1 with its ridge along Z.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace wb {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, WedgeRoof, Plane, Quad };

class MeshBuilder {
 public:
  // Placement of the next primitives (mesh space).
  static Matrix4 Place(const Vector3& position, const Vector3& scale = Vector3(1.0f),
                       const Quaternion& rotation = Quat::identity);

  MeshBuilder& AddBox(const Matrix4& place, const Color& color = {});
  MeshBuilder& AddSphere(const Matrix4& place, const Color& color = {}, int segments = 10, int rings = 6);
  MeshBuilder& AddCapsule(const Matrix4& place, const Color& color = {}, int segments = 10);
  MeshBuilder& AddCylinder(const Matrix4& place, const Color& color = {}, int segments = 10);
  MeshBuilder& AddCone(const Matrix4& place, const Color& color = {}, int segments = 10);
  MeshBuilder& AddWedgeRoof(const Matrix4& place, const Color& color = {});
  // Plane: 10 x 10 in XZ facing +Y (as ground); Quad: 1 x 1 in XY facing -Z (towards a default camera).
  MeshBuilder& AddPlane(const Matrix4& place, const Color& color = {});
  MeshBuilder& AddQuad(const Matrix4& place, const Color& color = {});
  MeshBuilder& AddPrimitive(PrimitiveType type, const Matrix4& place, const Color& color = {});
  // Appends another mesh's triangles, placed and tinted.
  MeshBuilder& AddMesh(const Mesh& mesh, const Matrix4& place, const Color& tint = {});

  MeshPtr Build();
  static MeshPtr Primitive(PrimitiveType type);

 private:
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c);
  void QuadFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
  void Begin(const Matrix4& place, const Color& color);
  void Lathe(const std::vector<glm::vec2>& profile, int segments);

  Mesh mesh_;
  Matrix4 place_{1.0f};
  Vector4 color_{1.0f};
  Vector3 inside_{0.0f};  // a point inside the primitive being added (its own space)
};

}  // namespace wb
