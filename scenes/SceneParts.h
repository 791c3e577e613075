#pragma once
// Small builders the scene code shares: primitives in one plain colour (their
// materials shared per colour), placed meshes, and ragdolls dressed in the
// shapes of their bones' colliders.
#include <functional>
#include <string>

#include "platform/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace wb {

class GameObject;
class Rigidbody;
class Transform;

MeshRenderer* Look(GameObject* go, PrimitiveType type, const Color& color);
// A primitive child of `parent` at a local place, size and turn.
GameObject* Part(const std::string& name, Transform* parent, PrimitiveType type, const Vector3& position,
                 const Vector3& scale, const Color& color, const Vector3& euler = Vec3::zero);
// A mesh at a world place, turned `yaw` degrees about the vertical.
GameObject* Place(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material, const Vector3& pos,
                  float yaw = 0, const Vector3& scale = Vector3(1), Transform* parent = nullptr);
// Every bone of `root` gets a primitive of its collider's shape: the head and
// the sideways arms in `skin`, the rest in `clothes`. `each` sees every look made.
void DressBones(GameObject* root, const Color& skin, const Color& clothes,
                const std::function<void(Rigidbody& bone, GameObject& look, bool bare)>& each = {});

}  // namespace wb
