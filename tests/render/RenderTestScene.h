#pragma once
// Small scenes for the renderer's tests: a camera at the origin looking down
// +Z, and helpers to place boxes in front of it.
#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class RenderTest : public EngineTest {
 protected:
  RenderTest() : world(RenderWorld::Get()) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    camera = cam->AddComponent<Camera>();
    material = Material::Create({1, 1, 1, 1});
  }

  MeshRenderer* Box(const Vector3& at, MaterialPtr mat = nullptr) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetPrimitive(PrimitiveType::Box);
    r->material = mat ? mat : material;
    return r;
  }

  RenderWorld& world;
  Camera* camera = nullptr;
  MaterialPtr material;
};

}  // namespace wb::test
