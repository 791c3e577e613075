#pragma once
// Small builders the scene code shares: primitives in one plain colour (their
// materials shared per colour), placed meshes, ragdolls dressed in the shapes
// of their bones' colliders, and the village's meshes, one per kind, in the
// palette's colours (units: metres, standing on y = 0).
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

// A square of grass `size` wide.
MeshPtr GroundMesh(float size);
// A 1 x 1 strip of path just above the ground; scale it to length.
MeshPtr PathMesh();
// A 4 x 5 house, its door at -z, under a roof of `roof`.
MeshPtr HouseMesh(const Color& roof);
// A 6 x 6 x 3 stretch of wall with a merlon.
MeshPtr WallMesh();
// A round tower 10 high under a pointed roof.
MeshPtr TowerMesh();
MeshPtr PineMesh();
MeshPtr OakMesh();
MeshPtr BarrelMesh();
// A barricade of boards between two posts, filling the unit box (scale it
// to the obstacle's size).
MeshPtr BarricadeMesh();
// A door of upright boards on two battens with iron studs, filling the unit box.
MeshPtr PlankDoorMesh();
// A round bloom in white, tinted per flower.
MeshPtr FlowerMesh();

}  // namespace wb
