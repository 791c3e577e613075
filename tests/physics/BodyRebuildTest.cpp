// A body or collider whose pose changes keeps its Bullet object: scales read
// back from rotated parents wobble by a few float steps each frame, and that
// wobble must not take bodies out of the world and put them back. A real
// scale change still rebuilds, and the shape takes the new size.
#include <gtest/gtest.h>

#include "platform/physics/RagdollBuilder.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

class BodyRebuildTest : public EngineTest {
 protected:
  static std::int64_t Rebuilds() { return PhysicsWorld::Get().backend().rebuildCount(); }

  // An arm of three rotated joints swinging every frame; at its end a
  // kinematic box body, beside it a solo (static) box collider.
  void BuildArm() {
    shoulder = GameObject::Create("Shoulder");
    shoulder->transform()->SetPositionAndRotation(Vector3(0, 2, 0), Quat::Euler(31, 47, 13));
    GameObject* elbow = GameObject::Create("Elbow", shoulder->transform());
    elbow->transform()->SetLocalPosition(Vector3(0, 1, 0));
    elbow->transform()->SetLocalRotation(Quat::Euler(0, 0, 70));
    hand = GameObject::Create("Hand", elbow->transform());
    hand->transform()->SetLocalPosition(Vector3(0, 1, 0));
    hand->transform()->SetLocalRotation(Quat::Euler(20, -35, 0));
    AddBody(hand, Body::Kinematic);
    hand->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.3f, 0.3f));
    GameObject* guard = GameObject::Create("Guard", elbow->transform());
    guard->transform()->SetLocalPosition(Vector3(0.4f, 0.5f, 0));
    guard->transform()->SetLocalRotation(Quat::Euler(-15, 80, 5));
    guard->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
  }
  void Swing(int frames) {
    for (int i = 0; i < frames; ++i) {
      shoulder->transform()->Rotate(Vector3(0.7f, 1.3f, 0.4f));
      Step();
    }
  }
  // The hand's box, found by a ray straight down `beside` metres to the side
  // of where its transform says it is.
  Collider* HitAtHand(float beside = 0) {
    Physics::SyncTransforms();
    RaycastHit hit;
    Vector3 from = hand->transform()->position() + Vector3(beside, 1, 0);
    return Physics::Raycast(from, Vector3(0, -1, 0), hit, 2) ? hit.collider : nullptr;
  }

  GameObject* shoulder = nullptr;
  GameObject* hand = nullptr;
};

TEST_F(BodyRebuildTest, SwingingUnderRotatedParentsKeepsBodiesAndFollows) {
  BuildArm();
  Step(2);
  std::int64_t placed = Rebuilds();
  Swing(180);
  EXPECT_EQ(Rebuilds(), placed) << "poses changed, scales did not";
  Collider* hit = HitAtHand();
  ASSERT_NE(hit, nullptr) << "the body follows its transform";
  EXPECT_EQ(hit->gameObject(), hand);
}

TEST_F(BodyRebuildTest, ARealScaleChangeRebuildsAndTheShapeGrows) {
  BuildArm();
  Swing(10);
  std::int64_t placed = Rebuilds();
  // 0.3 m beside its centre, a 0.3 m box (half diagonal 0.26) is missed; at 3x
  // (inner radius 0.45) it is hit.
  ASSERT_EQ(HitAtHand(0.3f), nullptr);
  shoulder->transform()->SetLocalScale(Vector3(3, 3, 3));
  Swing(1);
  EXPECT_GT(Rebuilds(), placed);
  Collider* hit = HitAtHand(0.3f);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject(), hand);
  placed = Rebuilds();
  Swing(60);
  EXPECT_EQ(Rebuilds(), placed) << "the new scale holds";
}

// Limp ragdolls lying about beside animated ones that walk and turn (as
// zombies steer): once the dead lie still, nothing is rebuilt.
TEST_F(BodyRebuildTest, RagdollsLyingAndWalkingAreNotRebuilt) {
  MakeGround();
  std::vector<GameObject*> walkers;
  for (int i = 0; i < 4; ++i) {
    GameObject* walker = GameObject::Create("Walker");
    walker->transform()->SetPositionAndRotation(Vector3(-6 + 4.0f * i, 0, 5), Quat::Euler(0, 25.0f + 40 * i, 0));
    RagdollBuilder::Humanoid(walker);
    walkers.push_back(walker);
    GameObject* dead = GameObject::Create("Dead");
    dead->transform()->SetPositionAndRotation(Vector3(-6 + 4.0f * i, 0.5f, -5), Quat::Euler(0, 17.0f + 53 * i, 0));
    RagdollBuilder::Humanoid(dead)->SetLimp(true);
  }
  Step(60 * 4);  // fallen and settled
  std::int64_t settled = Rebuilds();
  for (int f = 0; f < 120; ++f) {
    for (GameObject* w : walkers) {
      w->transform()->Translate(Vector3(0, 0, 0.02f));
      w->transform()->Rotate(Vector3(0, 1.5f, 0));
    }
    Step();
  }
  EXPECT_EQ(Rebuilds(), settled);
}

}  // namespace
}  // namespace wb::test
