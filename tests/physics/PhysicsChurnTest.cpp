// Structure changes in every order the game makes them (switching off,
// destroying, toggling kinematic and trigger, resizing, re-parenting, going limp)
// while bodies touch, including from inside contact callbacks. Run under the
// sanitizers this finds dangling backend records; here it checks the world
// ends empty and no query meets a dead collider.
#include <gtest/gtest.h>

#include "platform/physics/RagdollBuilder.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

// Switches its object off on its first contact.
struct OffOnTouch : Component {
  void OnCollisionEnter(const Collision&) override { gameObject()->SetActive(false); }
};

TEST(PhysicsChurnTest, RandomStructureChangesLeaveAConsistentWorld) {
  Engine engine(HeadlessConfig(3));
  RandomGenerator& rng = engine.random();
  MakeGround();
  std::vector<GameObject*> things;
  for (int i = 0; i < 40; ++i) {
    Vector3 p(rng.Range(-3.0f, 3.0f), rng.Range(0.5f, 6.0f), rng.Range(-3.0f, 3.0f));
    GameObject* go = i % 3 == 0 ? MakeSphere("S", p, 0.3f, Body::Dynamic) : MakeBox("B", p, Vector3(0.6f), Body::Dynamic);
    if (i % 7 == 0) go->AddComponent<OffOnTouch>();
    things.push_back(go);
  }
  std::vector<Ragdoll*> ragdolls;
  for (int i = 0; i < 3; ++i) {
    GameObject* root = GameObject::Create("Zombie");
    root->transform()->SetPosition(Vector3(-2.0f + 2 * i, 0.5f, 4));
    ragdolls.push_back(RagdollBuilder::Humanoid(root));
  }
  for (int frame = 0; frame < 240; ++frame) {
    GameObject* go = things[static_cast<std::size_t>(rng.Range(0, static_cast<int>(things.size())))];
    switch (rng.Range(0, 8)) {
      case 0: go->SetActive(!go->activeSelf()); break;
      case 1:
        if (auto* rb = go->GetComponent<Rigidbody>()) rb->SetIsKinematic(!rb->isKinematic());
        break;
      case 2:
        if (auto* c = go->GetComponent<Collider>()) c->SetIsTrigger(!c->isTrigger());
        break;
      case 3:
        if (auto* box = go->GetComponent<BoxCollider>()) box->SetSize(Vector3(rng.Range(0.2f, 1.2f)));
        break;
      case 4:
        if (auto* rb = go->GetComponent<Rigidbody>()) Destroy(rb);
        break;
      case 5: go->transform()->SetParent(things[0]->transform()); break;
      case 6: ragdolls[static_cast<std::size_t>(frame % 3)]->SetLimp(frame % 2 == 0); break;
      default: go->transform()->SetLocalScale(Vector3(rng.Range(0.5f, 1.5f))); break;
    }
    engine.StepFrames(1);
    RaycastHit hit;
    if (Physics::Raycast(Vector3(rng.Range(-3.0f, 3.0f), 10, rng.Range(-3.0f, 3.0f)), Vector3(0, -1, 0), hit, 20)) {
      ASSERT_TRUE(hit.collider->inWorld());
      ASSERT_TRUE(hit.collider->isActiveAndEnabled());
    }
  }
  for (const auto& o : engine.objects()) Destroy(o.get());
  engine.StepFrames(2);
  EXPECT_EQ(PhysicsWorld::Get().backend().objectsInWorld(), 0);
}

}  // namespace
}  // namespace wb::test
