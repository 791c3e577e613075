/*
 * Builds scene objects in two ways: Look and Part show a stock primitive in a plain colour, while
 * Place shows a mesh with a material handed in. DressBones walks a ragdoll's rigidbodies and hangs
 * a primitive on each one whose collider shape it can copy, using Look for the renderer. The mesh
 * functions below only return geometry, each assembled by chaining coloured pieces onto a
 * MeshBuilder and ending in Build. They create no objects, so a caller can build a mesh once and
 * pass it to Place many times.
 */
#include "scenes/SceneParts.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/RenderWorld.h"
#include "scenes/Palette.h"

namespace wb {

// The material is shared by everything of the same colour, so changing its properties through the
// returned renderer would change those objects too. To alter one object, assign it another
// material.
MeshRenderer* Look(GameObject* go, PrimitiveType type, const Color& color) {
  auto* r = go->AddComponent<MeshRenderer>();
  r->SetPrimitive(type);
  r->material = RenderWorld::Get().SolidMaterial(color);
  return r;
}

GameObject* Part(const std::string& name, Transform* parent, PrimitiveType type, const Vector3& position,
                 const Vector3& scale, const Color& color, const Vector3& euler) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  Look(go, type, color);
  return go;
}

// Unlike Part, position and turn are set in world space after parenting, so a moved parent does
// not shift the result. The scale is local and still multiplies with the parent's.
GameObject* Place(const std::string& name, const MeshPtr& mesh, const MaterialPtr& material, const Vector3& pos,
                  float yaw, const Vector3& scale, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(pos);
  go->transform()->SetRotation(Quat::Euler(0, yaw, 0));
  go->transform()->SetLocalScale(scale);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  return go;
}

void DressBones(GameObject* root, const Color& skin, const Color& clothes,
                const std::function<void(Rigidbody& bone, GameObject& look, bool bare)>& each) {
  for (Rigidbody* bone : root->GetComponentsInChildren<Rigidbody>(true)) {
    Collider* c = bone->GetComponent<Collider>();
    if (!c) continue;
    ColliderShape shape = c->shape();
    using Kind = ColliderShape::Kind;
    // A bone with another kind of collider stays without a look, and the callback is not called
    // for it.
    if (shape.kind != Kind::Box && shape.kind != Kind::Sphere && shape.kind != Kind::Capsule) continue;
    // Direction 0 is a capsule lying along x, which is how the sideways arms are told from the
    // upright limbs; the head is known by its tag alone.
    bool bare = bone->CompareTag("Head") || (shape.kind == Kind::Capsule && shape.direction == 0);
    GameObject* look = GameObject::Create("Look", bone->transform());
    Transform* t = look->transform();
    t->SetLocalPosition(shape.center);
    PrimitiveType type = PrimitiveType::Box;
    if (shape.kind == Kind::Box) {
      t->SetLocalScale(shape.size);
    } else if (shape.kind == Kind::Sphere) {
      type = PrimitiveType::Sphere;
      // The sphere primitive is one unit across, so the scale is the diameter: a radius of 0.15
      // gives 0.3.
      t->SetLocalScale(Vector3(2 * shape.radius));
    } else {
      type = PrimitiveType::Capsule;
      // The capsule primitive stands along y. Direction 0 is tipped about z to lie along x,
      // direction 2 about x to lie along z, and direction 1 needs no turn.
      if (shape.direction == 0) t->SetLocalEulerAngles({0, 0, 90});
      if (shape.direction == 2) t->SetLocalEulerAngles({90, 0, 0});
      // The capsule primitive is 2 high and 1 across, hence half the height but twice the radius:
      // height 0.6 and radius 0.1 give 0.2, 0.3, 0.2.
      t->SetLocalScale({2 * shape.radius, shape.height * 0.5f, 2 * shape.radius});
    }
    Look(look, type, bare ? skin : clothes);
    // Called after Look, so the callback finds the renderer and its material already in place and
    // may replace them.
    if (each) each(*bone, *look, bare);
  }
}

using P = MeshBuilder;
using namespace palette;

MeshPtr GroundMesh(float size) { return P().AddPlane(P::Place({0, 0, 0}, {size, 1, size}), kGrass).Build(); }

MeshPtr PathMesh() { return P().AddBox(P::Place({0, 0.01f, 0}, {1, 0.02f, 1}), kPath).Build(); }

// Boxes are placed by their centres: walls 3 high sit at 1.5, and the roof, 1.8 high at 3.9,
// starts at 3.0 where they end. Door and windows reach z = -2.57, just proud of the wall's face at
// -2.5, so they don't flicker against it.
MeshPtr HouseMesh(const Color& roof) {
  return P()
      .AddBox(P::Place({0, 1.5f, 0}, {4, 3, 5}), kWall)
      .AddWedgeRoof(P::Place({0, 3.9f, 0}, {4.6f, 1.8f, 5.6f}), roof)
      .AddBox(P::Place({0, 0.9f, -2.52f}, {0.9f, 1.8f, 0.1f}), kWood)
      .AddBox(P::Place({-1.2f, 1.9f, -2.52f}, {0.7f, 0.7f, 0.1f}), kWindow)
      .AddBox(P::Place({1.2f, 1.9f, -2.52f}, {0.7f, 0.7f, 0.1f}), kWindow)
      .AddBox(P::Place({1.1f, 4.6f, 1.2f}, {0.5f, 1.4f, 0.5f}), kStoneDark)
      .Build();
}

MeshPtr WallMesh() {
  // The merlon spans y 6 to 7, and its outer face at z = 1.2 + 0.3 is flush with the wall's at
  // 1.5.
  return P().AddBox(P::Place({0, 3, 0}, {6, 6, 3}), kStone).AddBox(P::Place({0, 6.5f, 1.2f}, {1.4f, 1, 0.6f}), kStoneDark).Build();
}

// A cylinder's y scale is half its height, so 5 makes the shaft 10 high, standing on the ground
// when centred at 5.
MeshPtr TowerMesh() {
  return P()
      .AddCylinder(P::Place({0, 5, 0}, {5, 5, 5}), kStone)
      .AddCone(P::Place({0, 10, 0}, {6, 4, 6}), kTowerRoof)
      .Build();
}

MeshPtr PineMesh() {
  return P()
      .AddCylinder(P::Place({0, 0.5f, 0}, {0.4f, 0.5f, 0.4f}), kWood)
      .AddCone(P::Place({0, 1, 0}, {2.6f, 2.2f, 2.6f}), kLeafDark)
      .AddCone(P::Place({0, 2.2f, 0}, {2.0f, 2.0f, 2.0f}), kLeafDark)
      .AddCone(P::Place({0, 3.3f, 0}, {1.4f, 1.8f, 1.4f}), kLeafDark)
      .Build();
}

// The trunk ends at 1.6 and the crown starts at 2.6 - 1.2 = 1.4, so they overlap and no gap shows.
MeshPtr OakMesh() {
  return P()
      .AddCylinder(P::Place({0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}), kWood)
      .AddSphere(P::Place({0, 2.6f, 0}, {2.8f, 2.4f, 2.8f}), kLeaf, 9, 5)
      .Build();
}

MeshPtr BarrelMesh() {
  return P()
      .AddCylinder(P::Place({0, 0.45f, 0}, {0.7f, 0.45f, 0.7f}), kWood)
      .AddCylinder(P::Place({0, 0.7f, 0}, {0.74f, 0.04f, 0.74f}), kStoneDark)
      .AddCylinder(P::Place({0, 0.2f, 0}, {0.74f, 0.04f, 0.74f}), kStoneDark)
      .Build();
}

MeshPtr BarricadeMesh() {
  const Color dark{kWood.r * 0.8f, kWood.g * 0.8f, kWood.b * 0.8f, 1}, light{kWood.r * 1.12f, kWood.g * 1.12f, kWood.b * 1.1f, 1};
  P b;
  for (float x : {-0.44f, 0.44f}) b.AddBox(P::Place({x, 0, 0}, {0.1f, 1.0f, 1.0f}), dark);
  const float boards[] = {-0.32f, 0.0f, 0.32f};
  for (int i = 0; i < 3; ++i)
    b.AddBox(P::Place({0, boards[i], 0.05f}, {1.0f, 0.27f, 0.7f}, Quat::Euler(0, 0, i == 1 ? 2.0f : -1.5f)), i == 1 ? light : kWood);
  b.AddBox(P::Place({0, 0, 0.2f}, {1.08f, 0.12f, 0.4f}, Quat::Euler(0, 0, 24)), dark);  // a brace across
  return b.Build();
}

MeshPtr PlankDoorMesh() {
  const Color dark{kDoor.r * 0.8f, kDoor.g * 0.8f, kDoor.b * 0.8f, 1};
  P b;
  for (int i = 0; i < 5; ++i) {
    // Five boards centred from -0.4 to 0.4; each is 0.19 wide on a 0.2 step, leaving a dark seam
    // of 0.01 between neighbours.
    float x = -0.4f + 0.2f * static_cast<float>(i);
    b.AddBox(P::Place({x, 0, 0}, {0.19f, 1.0f, 1.0f}), i % 2 ? kDoor : Color{kDoor.r * 1.1f, kDoor.g * 1.1f, kDoor.b * 1.1f, 1});
  }
  for (float y : {-0.3f, 0.3f}) {
    // The battens straddle the boards' front face at z = 0.5 and stand out to 0.625; the studs
    // reach 0.65 to show above them.
    b.AddBox(P::Place({0, y, 0.5f}, {1.0f, 0.12f, 0.25f}), dark);
    for (float x : {-0.4f, 0.0f, 0.4f}) b.AddBox(P::Place({x, y, 0.6f}, {0.05f, 0.05f, 0.1f}), kSteel);
  }
  return b.Build();
}

MeshPtr FlowerMesh() { return P().AddSphere(P::Place({0, 0.25f, 0}, {0.3f, 0.2f, 0.3f}), kWhite, 6, 3).Build(); }

}  // namespace wb
