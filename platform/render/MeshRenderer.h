#pragma once
// Shows a mesh with a material at its object's transform. Renderers sharing a
// mesh and a material are drawn with one instanced call; `color` tints this
// one instance without breaking the batch.
//
// A skinned mesh is drawn where its bones are instead (skinned on the GPU):
// `bones` are the transforms of the mesh skin's joints, in its order, and
// `skinScale` the size of the rig over the size the mesh was modelled at. The
// bones must live as long as the renderer (they are its object's relatives).
// For a skinned mesh `color` tints only the clothing (see Mesh).
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshBuilder.h"

namespace wb {

class RenderWorld;
class Transform;

class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  MaterialPtr material;
  Color color{1, 1, 1, 1};  // per-instance tint
  bool castShadows = true;
  float skinScale = 1;
  // The mesh's parts this one shows (bit k - 1 for part k, MeshSkin::PartBit);
  // vertices outside every part always show. Renderers of one mesh showing
  // different parts still share its batch.
  std::uint32_t parts = ~0u;
  bool skinned() const { return mesh && mesh->skin && !bones_.empty(); }
  const std::vector<Transform*>& bones() const { return bones_; }
  void SetBones(std::vector<Transform*> bones) {
    bones_ = std::move(bones);
    ++bonesSet_;
  }
  // Counts SetBones calls: the render jobs know the bones they checked by it.
  std::uint32_t bonesSet() const { return bonesSet_; }

  // Uses the render world's shared unit primitive.
  void SetPrimitive(PrimitiveType type);
  // World-space bounding sphere (valid for the current transform).
  bool WorldBounds(Vector3& center, float& radius) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  std::vector<Transform*> bones_;
  std::uint32_t bonesSet_ = 0;
  RenderWorld* world_ = nullptr;
  std::size_t slot_ = SIZE_MAX;       // index in the world's renderer list
  std::size_t batchHint_ = SIZE_MAX;  // last batch it joined, checked before use
  // The skin's inverse binds scaled to the rig, for this skin and scale.
  std::vector<Matrix4> scaledBinds_;
  const MeshSkin* bindSkin_ = nullptr;
  float bindScale_ = 0;
};

}  // namespace wb
