/*
 * Checks the meshes that MeshBuilder makes, without a renderer. The first test takes each listed
 * primitive and compares its bounds with a table, then walks its index list three at a time to see
 * that winding and normals point away from a known inner point. The second builds a two-part mesh
 * and a mirrored copy, since joining and transforming parts can break colours or winding even when
 * the primitives are right.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"

namespace wb {
namespace {

struct PrimitiveCase {
  PrimitiveType type;
  const char* name;
  Vector3 min, max;
  Vector3 inside;  // a point inside the solid
};

// Every face must wind counter-clockwise seen from outside, with its normal
// pointing out: the renderer culls back faces, so a flipped face vanishes.
TEST(MeshBuilder, PrimitivesFaceOutwardWithTheirDocumentedSize) {
  // The cone stands on y = 0, so its inside point is lifted to 0.2: seen from the origin, a
  // triangle of its base would give a dot product of 0 and fail the strict test.
  const PrimitiveCase cases[] = {
      {PrimitiveType::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
      {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}},
      {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
      {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, {0, 0, 0}},
      {PrimitiveType::Cone, "cone", {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {0, 0.2f, 0}},
      {PrimitiveType::WedgeRoof, "wedge roof", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0, -0.3f, 0}},
  };
  for (const auto& c : cases) {
    MeshPtr m = MeshBuilder::Primitive(c.type);
    ASSERT_GT(m->triangleCount(), 0u) << c.name;
    // Round shapes are polygons inside their circle: up to 5% short at the sides.
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(m->boundsMin[k], c.min[k], 0.03f) << c.name;
      EXPECT_NEAR(m->boundsMax[k], c.max[k], 0.03f) << c.name;
    }
    for (std::size_t i = 0; i < m->indices.size(); i += 3) {
      const Vector3& a = m->vertices[m->indices[i]].position;
      const Vector3& b = m->vertices[m->indices[i + 1]].position;
      const Vector3& d = m->vertices[m->indices[i + 2]].position;
      Vector3 wound = glm::cross(b - a, d - a);
      // From the inside point to the triangle's centre, which points outward on a convex solid.
      // For a box face at x = 0.5 its x is 0.5, so the cross product must have a positive x too.
      Vector3 out = (a + b + d) / 3.0f - c.inside;
      ASSERT_GT(glm::dot(wound, out), 0) << c.name << " triangle " << i / 3;
      ASSERT_GT(glm::dot(m->vertices[m->indices[i]].normal, out), 0) << c.name << " normal " << i / 3;
    }
  }
}

TEST(MeshBuilder, ComposedMeshKeepsEachPartsColourAndMirroringKeepsWinding) {
  MeshBuilder b;
  b.AddBox(MeshBuilder::Place({0, 0.5f, 0}), {1, 0, 0, 1});
  b.AddWedgeRoof(MeshBuilder::Place({0, 1.5f, 0}), {0, 0, 1, 1});
  MeshPtr house = b.Build();
  // Front and back stand for box and roof only because parts are stored in the order they were
  // added.
  EXPECT_EQ(house->vertices.front().color, Vector4(1, 0, 0, 1));
  EXPECT_EQ(house->vertices.back().color, Vector4(0, 0, 1, 1));
  // The roof is 1 high and centred at 1.5, so its ridge is at 1.5 + 0.5 = 2.
  EXPECT_NEAR(house->boundsMax.y, 2.0f, 1e-4f);

  MeshPtr box = MeshBuilder::Primitive(PrimitiveType::Box);
  // A negative scale on one axis turns every triangle inside out, so the builder has to reverse
  // the index order to make up for it. The box stays centred on the origin, which serves as the
  // inside point below.
  MeshPtr mirrored = MeshBuilder().AddMesh(*box, MeshBuilder::Place({0, 0, 0}, {-2, 1, 1})).Build();
  for (std::size_t i = 0; i < mirrored->indices.size(); i += 3) {
    const Vector3& a = mirrored->vertices[mirrored->indices[i]].position;
    const Vector3& p = mirrored->vertices[mirrored->indices[i + 1]].position;
    const Vector3& q = mirrored->vertices[mirrored->indices[i + 2]].position;
    ASSERT_GT(glm::dot(glm::cross(p - a, q - a), (a + p + q) / 3.0f), 0) << "triangle " << i / 3;
  }
}

}  // namespace
}  // namespace wb
