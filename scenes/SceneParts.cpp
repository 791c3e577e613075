#include "scenes/SceneParts.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderWorld.h"

namespace wb {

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
    if (shape.kind != Kind::Box && shape.kind != Kind::Sphere && shape.kind != Kind::Capsule) continue;
    bool bare = bone->CompareTag("Head") || (shape.kind == Kind::Capsule && shape.direction == 0);
    GameObject* look = GameObject::Create("Look", bone->transform());
    Transform* t = look->transform();
    t->SetLocalPosition(shape.center);
    PrimitiveType type = PrimitiveType::Box;
    if (shape.kind == Kind::Box) {
      t->SetLocalScale(shape.size);
    } else if (shape.kind == Kind::Sphere) {
      type = PrimitiveType::Sphere;
      t->SetLocalScale(Vector3(2 * shape.radius));
    } else {
      type = PrimitiveType::Capsule;
      if (shape.direction == 0) t->SetLocalEulerAngles({0, 0, 90});
      if (shape.direction == 2) t->SetLocalEulerAngles({90, 0, 0});
      t->SetLocalScale({2 * shape.radius, shape.height * 0.5f, 2 * shape.radius});
    }
    Look(look, type, bare ? skin : clothes);
    if (each) each(*bone, *look, bare);
  }
}

}  // namespace wb
