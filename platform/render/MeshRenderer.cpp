/*
 * Registers the renderer while enabled and places its mesh's bounding sphere in the world.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/Transform.h"
#include "platform/render/RenderWorld.h"

namespace wb {

void MeshRenderer::Awake() { world_ = &RenderWorld::Get(); }
void MeshRenderer::OnEnable() { world_->Register(this); }
void MeshRenderer::OnDisable() { world_->Unregister(this); }

void MeshRenderer::SetPrimitive(PrimitiveType type) {
  // Works before Awake too, by asking for the world directly.
  mesh = (world_ ? *world_ : RenderWorld::Get()).Primitive(type);
}

bool MeshRenderer::WorldBounds(Vector3& center, float& radius) const {
  if (!mesh) return false;
  const Matrix4& m = transform()->localToWorldMatrix();
  center = Vector3(m * Vector4(mesh->boundsCenter, 1.0f));
  // The longest matrix column is the largest axis scale: scale (1, 2, 3) turns radius 0.5 into
  // 1.5, enough in every direction.
  float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
  radius = mesh->boundsRadius * scale;
  return true;
}

}  // namespace wb
