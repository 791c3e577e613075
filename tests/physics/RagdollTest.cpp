// The humanoid rig and its switch between animated and limp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RagdollBuilder.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

// Builds a humanoid ragdoll above the ground and checks it in both states: animated, where its
// bones are kinematic and hold their pose, and limp, where they fall, stay joined and finally
// sleep. SetLimp switches between the states, and forces are applied after it. A moved root needs
// a step before its bones are expected to have followed, so tests that pose a body step it before
// letting it go. Frame counts stand for time at 60 frames a second.
class RagdollTest : public EngineTest {
 protected:
  void SetUp() override {
    MakeGround();
    root = GameObject::Create("Zombie");
    root->transform()->SetPosition(Vector3(0, 2, 0));
    ragdoll = RagdollBuilder::Humanoid(root);
    Step();
  }
  // Positions come in the order of bones(), so two snapshots compare bone by bone and index 0 is
  // the hips, 1 the chest.
  std::vector<Vector3> Positions() const {
    std::vector<Vector3> out;
    for (Rigidbody* bone : ragdoll->bones()) out.push_back(bone->transform()->position());
    return out;
  }
  GameObject* root = nullptr;
  Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, RigHasNamedJointedBonesAndAHeadTag) {
  // Other tests here index the bones by number, so this order is part of what they rely on.
  const char* names[] = {"Hips", "Chest", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  ASSERT_EQ(ragdoll->bones().size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ragdoll->bones()[i]->gameObject()->name(), names[i]);
  EXPECT_TRUE(ragdoll->bones()[2]->CompareTag("Head"));
  // The hips are the root of the joint tree. The other six bones each hang from a connected body.
  EXPECT_EQ(ragdoll->hips()->GetComponent<CharacterJoint>(), nullptr);
  for (int i = 1; i < 7; ++i) EXPECT_NE(ragdoll->bones()[i]->GetComponent<CharacterJoint>()->connectedBody(), nullptr);
}

TEST_F(RagdollTest, AnimatedBonesHoldStillWithOnlyTheLightSetInTheWorld) {
  std::vector<Vector3> before = Positions();
  Step(60);
  // Exact equality is intended: over a second, kinematic bones may not drift even by a rounding
  // error.
  EXPECT_EQ(Positions(), before);
  EXPECT_FALSE(ragdoll->isLimp());
  for (Rigidbody* bone : ragdoll->bones()) EXPECT_TRUE(bone->isKinematic());
  // Ground, the body capsule (on the hips) and the head sphere.
  EXPECT_EQ(PhysicsWorld::Get().backend().objectsInWorld(), 3);
  RaycastHit hit;
  // With the root at y = 2, this ray passes 1.2 m above it and the later one 1.76 m, at the head.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 3.2f, -5), Vector3(0, 0, 1), hit, 10));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Hips");
  EXPECT_NE(dynamic_cast<CapsuleCollider*>(hit.collider), nullptr) << "the alive capsule stands in for the chest";
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 3.76f, -5), Vector3(0, 0, 1), hit, 10));
  EXPECT_TRUE(hit.collider->CompareTag("Head"));
  EXPECT_EQ(hit.rigidbody, ragdoll->bones()[2]);
}

TEST_F(RagdollTest, LimpBonesFallAndAnimatedAgainTheyStop) {
  ragdoll->SetLimp(true);
  // Checked before any step, so the swap of colliders must happen inside SetLimp itself.
  EXPECT_EQ(PhysicsWorld::Get().backend().objectsInWorld(), 8) << "ground and seven bones, the capsule gone";
  // 12 frames are 0.2 s, enough for free fall to reach about 2 m/s, well past the 1 m/s asked for.
  Step(12);
  EXPECT_LT(ragdoll->hips()->velocity().y, -1.0f);
  Step(120);
  std::vector<Vector3> fallen = Positions();
  EXPECT_LT(fallen[0].y, 1.5f) << "the hips dropped from 3 m";
  for (const Vector3& p : fallen) EXPECT_GT(p.y, 0.0f) << "onto the ground, not through it";
  for (const Vector3& p : fallen) EXPECT_LT(glm::distance(p, fallen[0]), 1.0f) << "the joints hold the body together";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(fallen[1] + Vector3(0, 3, 0), Vector3(0, -1, 0), hit, 5));
  EXPECT_FALSE(dynamic_cast<CapsuleCollider*>(hit.collider) && hit.collider->gameObject()->name() == "Hips")
      << "the alive capsule is gone once limp";

  ragdoll->SetLimp(false);
  // The pose is read one frame after the switch, so what is tested is that the bones stay put from
  // then on.
  Step();
  std::vector<Vector3> held = Positions();
  Step(60);
  EXPECT_EQ(Positions(), held);
  for (Rigidbody* bone : ragdoll->bones()) EXPECT_TRUE(bone->isKinematic());
}

// A fresh kill must stop costing once it lies still, and the lighter joint
// solve must not pull the limbs off the body on the way down.
TEST_F(RagdollTest, LimpBodyDroppedTiltedFallsAsleepWithItsLimbsOn) {
  // The distance from each jointed bone to its parent in the untouched pose. Tilting and moving
  // the root as a whole keeps these lengths, so they still serve as the reference during the fall.
  std::vector<float> reach;
  for (Rigidbody* bone : ragdoll->bones())
    if (auto* joint = bone->GetComponent<CharacterJoint>())
      reach.push_back(glm::distance(bone->transform()->position(), joint->connectedBody()->transform()->position()));
  root->transform()->SetPositionAndRotation(Vector3(0, 2.5f, 0), Quat::Euler(25, 40, -20));
  // Lets the bones take up the tilted pose before they stop following the root.
  Step();
  ragdoll->SetLimp(true);
  ragdoll->hips()->AddForce(Vector3(1.5f, 0, -1), ForceMode::VelocityChange);
  float worstStretch = 0;
  int asleepAt = -1;
  for (int frame = 1; frame <= 300 && asleepAt < 0; ++frame) {
    Step();
    // Counts jointed bones alone, in the same order and with the same filter as when reach was
    // filled, so each distance meets its own rest length.
    std::size_t j = 0;
    for (Rigidbody* bone : ragdoll->bones())
      if (auto* joint = bone->GetComponent<CharacterJoint>())
        worstStretch = std::max(worstStretch, std::abs(glm::distance(bone->transform()->position(),
                                                                     joint->connectedBody()->transform()->position()) -
                                                       reach[j++]));
    bool all = true;
    for (Rigidbody* bone : ragdoll->bones()) all = all && bone->IsSleeping();
    if (all) asleepAt = frame;
  }
  // Falling asleep within the first second fails, and so does never sleeping, which leaves
  // asleepAt at -1.
  EXPECT_GT(asleepAt, 60) << "not frozen in the air";
  EXPECT_GT(asleepAt, 0) << "every bone asleep within 5 s of the drop";
  EXPECT_LT(worstStretch, 0.05f) << "no joint stretched by more than 5 cm";
  const float lying = ragdoll->hips()->transform()->position().y;
  // Just the hips are pushed. At 3 m/s, three frames would carry them up to 0.15 m, so a 0.05 m
  // rise leaves room for gravity and the drag of the joined bones.
  ragdoll->hips()->AddForce(Vector3(0, 3, 0), ForceMode::VelocityChange);
  Step(3);
  EXPECT_GT(ragdoll->hips()->transform()->position().y, lying + 0.05f) << "a blow wakes a sleeping body";
}

// Fresh kills stop costing soon after they land, however they went down,
// and never stop before they are down (at the top of a throw they are slow
// for a third of a second).
TEST_F(RagdollTest, LimpBodiesSleepSoonAfterLandingButNeverInTheAir) {
  struct Case {
    const char* how;
    float height;
    Vector3 tilt;
    Vector3 push;  // velocity change of every bone when it goes limp
  };
  const Case cases[] = {
      {"dropped nearly upright", 2.0f, {0, 0, 8}, {0, 0, 0}},
      {"dropped tilted", 2.5f, {25, 40, -20}, {1.5f, 0, -1}},
      {"thrown straight up", 1.0f, {0, 90, 0}, {0, 6, 0}},
      {"knocked sideways", 1.0f, {10, 0, 0}, {4, 0.5f, 0}},
  };
  // A frame number of -1 means the event has not happened yet.
  struct Fall {
    Ragdoll* body;
    int landed = -1, asleep = -1;
    float highestBoneAsleep = 0;
  };
  std::vector<Fall> falls;
  float x = -15;
  for (const Case& c : cases) {
    GameObject* dead = GameObject::Create(c.how);
    dead->transform()->SetPositionAndRotation(Vector3(x, c.height, 0), Quat::Euler(c.tilt.x, c.tilt.y, c.tilt.z));
    // The bodies stand at x = -15, -5, 5 and 15: far enough apart to fall separately, and inside
    // the ground's edges at 20.
    x += 10;
    falls.push_back({RagdollBuilder::Humanoid(dead)});
  }
  Step();
  for (std::size_t i = 0; i < falls.size(); ++i) {
    // Limp first, then push, with cases and falls matched by index.
    falls[i].body->SetLimp(true);
    falls[i].body->AddForceToAll(cases[i].push, ForceMode::VelocityChange);
  }
  for (int frame = 1; frame <= 360; ++frame) {
    Step();
    for (Fall& f : falls) {
      // A body is judged by the first frame in which all its bones sleep, and is not followed
      // after that.
      if (f.asleep >= 0) continue;
      float lowest = 1e9f, highest = -1e9f;
      bool all = true;
      for (Rigidbody* bone : f.body->bones()) {
        lowest = std::min(lowest, bone->transform()->position().y);
        highest = std::max(highest, bone->transform()->position().y);
        all = all && bone->IsSleeping();
      }
      // Landing is the first frame with a bone's centre below 0.25 m. A body that slept in the air
      // would keep landed at -1 and fail below.
      if (f.landed < 0 && lowest < 0.25f) f.landed = frame;
      if (all) f.asleep = frame, f.highestBoneAsleep = highest;
    }
  }
  for (std::size_t i = 0; i < falls.size(); ++i) {
    const Fall& f = falls[i];
    SCOPED_TRACE(cases[i].how);
    ASSERT_GT(f.landed, 0) << "down on the ground";
    ASSERT_GT(f.asleep, 0) << "asleep within 6 s";
    // Judged by the highest bone, so a body that stopped while partly upright fails even though
    // its legs are down.
    EXPECT_LT(f.highestBoneAsleep, 0.6f) << "lying on the ground when it stopped";
    EXPECT_LE(f.asleep - f.landed, 96) << "still within 1.6 s of landing";
    EXPECT_GE(f.asleep - f.landed, 18) << "some rocking first";
  }
}

TEST_F(RagdollTest, PushRightAfterGoingLimpIsNotLost) {
  ragdoll->SetLimp(true);
  ragdoll->AddForceToAll(Vector3(0, 0, 3), ForceMode::VelocityChange);
  // Read before any step, so the push must already show in the velocity as soon as the body is
  // limp.
  EXPECT_NEAR(ragdoll->hips()->velocity().z, 3.0f, 1e-4f);
  Step(30);
  // Half a second at 3 m/s would cover 1.5 m, so 0.5 m allows for losses yet still shows that the
  // push carried on.
  EXPECT_GT(ragdoll->hips()->transform()->position().z, 0.5f);
}

TEST_F(RagdollTest, LimpBodyMovesItsAnimatedPartsBackWhenTheRootMoves) {
  root->transform()->SetPosition(Vector3(10, 2, 0));
  Step();
  RaycastHit hit;
  // The old head position is 10 m to the side of this ray, so a hit shows that the head's collider
  // moved along with the root.
  ASSERT_TRUE(Physics::Raycast(Vector3(10, 3.76f, -5), Vector3(0, 0, 1), hit, 10));
  EXPECT_TRUE(hit.collider->CompareTag("Head")) << "kinematic bones follow a moved root";
}

}  // namespace
}  // namespace wb::test
