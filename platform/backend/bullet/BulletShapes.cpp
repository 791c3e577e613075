// Collider shapes at a world scale. Bullet's convex margins round box corners,
// so small boxes get a margin small enough to keep their size.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>

#include "platform/backend/bullet/BulletPhysicsBackend.h"
#include "platform/physics/MeshCollider.h"

namespace wb {

namespace {

// Turns a collider description and a world scale into a Bullet collision shape. BuildBulletShape
// picks the builder by kind: box, sphere and capsule bake the scale into their dimensions, while a
// mesh wraps the unscaled tree held in the PhysicsProxy. A null result means no shape could be
// built.
constexpr float kDefaultMargin = 0.04f;

std::unique_ptr<btCollisionShape> BuildBox(const ColliderShape& s, const Vector3& scale) {
  Vector3 half = glm::max(s.size * scale * 0.5f, Vector3(0.0005f));
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  float smallest = std::min({half.x, half.y, half.z});
  // The full 0.04 applies from a smallest half extent of 0.2 upward; a half extent of 0.05 gets
  // 0.01.
  box->setMargin(std::min(kDefaultMargin, 0.2f * smallest));
  return box;
}

std::unique_ptr<btCollisionShape> BuildCapsule(const ColliderShape& s, const Vector3& scale) {
  int axis = std::clamp(s.direction, 0, 2);
  float along = scale[axis];
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float radius = std::max(s.radius * across, 0.0005f);
  // Bullet's capsule height covers only the part between the caps, so height 2 with radius 0.5
  // gives 1. A height below the diameter gives 0, which is a sphere.
  float cylinder = std::max(s.height * along - 2.0f * radius, 0.0f);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// The unscaled triangle tree is kept in the proxy and rebuilt only when the
// mesh changes; scale is a cheap wrapper around it.
std::unique_ptr<btCollisionShape> BuildMesh(const MeshCollider* mesh, const Vector3& scale, PhysicsProxy& p) {
  if (!mesh || mesh->indices().empty()) return nullptr;
  if (p.meshVersion != mesh->meshVersion() || !p.meshShape) {
    // The tree reads its triangles through a pointer to p.mesh, so it must go before that mesh is
    // replaced.
    p.meshShape.reset();
    p.mesh = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
      p.mesh->addTriangle(ToBt(v[idx[i]]), ToBt(v[idx[i + 1]]), ToBt(v[idx[i + 2]]));
    }
    // Leaves meshShape empty and meshVersion unchanged, so the next call tries again.
    if (p.mesh->getNumTriangles() == 0) return nullptr;
    p.meshShape = std::make_unique<btBvhTriangleMeshShape>(p.mesh.get(), true);
    p.meshVersion = mesh->meshVersion();
  }
  // The wrapper only borrows the tree, so the proxy's meshShape must outlive the returned shape.
  return std::make_unique<btScaledBvhTriangleMeshShape>(p.meshShape.get(), ToBt(scale));
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildBulletShape(const ColliderShape& s, const Vector3& scale,
                                                   const MeshCollider* mesh, PhysicsProxy& p) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: return BuildBox(s, scale);
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius * std::max({scale.x, scale.y, scale.z}), 0.0005f));
    case ColliderShape::Kind::Capsule: return BuildCapsule(s, scale);
    case ColliderShape::Kind::Mesh: return BuildMesh(mesh, scale, p);
  }
  return nullptr;
}

}  // namespace wb
