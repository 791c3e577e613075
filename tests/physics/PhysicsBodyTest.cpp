// Bodies and transforms: dynamic bodies drive their transforms, kinematic ones
// follow them; forces, constraints, sleep; no step at time scale 0; and the
// same run twice gives bit-identical poses.
#include <cstring>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RagdollBuilder.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

// Builds a small scene for each test, runs it for a number of frames and reads the outcome from
// transforms, velocities and raycasts. A frame lasts 1/60 s and a physics step 20 ms, so 30 frames
// hold 25 steps; the expected numbers rest on that ratio. RunPile makes an engine of its own on
// each call, so the last test can compare two runs from the same start.
class PhysicsBodyTest : public EngineTest {};

TEST_F(PhysicsBodyTest, DynamicBodyFallsAndWritesItsTransform) {
  GameObject* box = MakeBox("Box", Vector3(1, 10, 2), Vector3(1), Body::Dynamic);
  Step(30);  // 25 fixed steps of 20 ms
  PhysicsWorld& world = PhysicsWorld::Get();
  // The formula below holds for n = 25, so another step count stops the test here.
  ASSERT_EQ(world.stepCount(), 25);
  // Semi-implicit Euler: after n steps the body has fallen g dt^2 n(n+1)/2.
  float expected = 10.0f - 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
  // The fall is 9.81 * 0.0004 * 325 = 1.275 m, which leaves the box near 8.725. The continuous g
  // t^2 / 2 would give 1.226 m, far outside the tolerance.
  EXPECT_NEAR(box->transform()->position().y, expected, 1e-3f);
  EXPECT_NEAR(box->transform()->position().x, 1.0f, 1e-6f);
  EXPECT_NEAR(box->GetComponent<Rigidbody>()->velocity().y, -9.81f * 0.5f, 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  MakeGround();
  GameObject* paddle = MakeBox("Paddle", Vector3(-3, 0.5f, 0), Vector3(1), Body::Kinematic);
  GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3(1), Body::Dynamic);
  Step(30);
  EXPECT_EQ(paddle->transform()->position(), Vector3(-3, 0.5f, 0)) << "no gravity, no drift";
  for (int i = 0; i < 60; ++i) {
    // At 5 cm a frame the paddle's right face ends at -0.05 + 0.5 = 0.45. The crate's left face
    // began at -0.5, so it has to give way by about 0.95 m.
    paddle->transform()->SetPosition(Vector3(-3 + 0.05f * i, 0.5f, 0));
    Step();
  }
  EXPECT_FLOAT_EQ(paddle->transform()->position().x, -3 + 0.05f * 59);
  EXPECT_GT(crate->transform()->position().x, 0.3f) << "the moving paddle shoves the crate";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-0.05f, 5, 0), Vector3(0, -1, 0), hit, 10));
  EXPECT_EQ(hit.collider->gameObject(), paddle);
}

TEST_F(PhysicsBodyTest, MovePositionTakesAKinematicBodyThereDuringTheStep) {
  GameObject* lift = MakeBox("Lift", Vector3(0, 0, 0), Vector3(1), Body::Kinematic);
  auto* rb = lift->GetComponent<Rigidbody>();
  Step(2);
  rb->MovePosition(Vector3(0, 2, 0));
  rb->MoveRotation(Quat::Euler(0, 90, 0));
  EXPECT_EQ(lift->transform()->position(), Vector3(0, 0, 0)) << "nothing moves before the step";
  // One frame is shorter than a 20 ms step and might run none; two frames hold at least one.
  Step(2);
  EXPECT_EQ(lift->transform()->position(), Vector3(0, 2, 0));
  EXPECT_NEAR(Quat::Angle(lift->transform()->rotation(), Quat::Euler(0, 90, 0)), 0.0f, 0.01f);
}

TEST_F(PhysicsBodyTest, ForceModesAndFrozenAxes) {
  Physics::SetGravity(Vector3(0.0f));
  // Mass 2 tells the modes apart: 4 units of impulse give 4 / 2 = 2 m/s, but as a velocity change
  // 4 m/s. The 3 m spacing keeps the boxes from touching.
  auto body = [](const char* name, float z) {
    auto* rb = MakeBox(name, Vector3(0, 0, z), Vector3(0.5f), Body::Dynamic)->GetComponent<Rigidbody>();
    rb->SetMass(2);
    return rb;
  };
  Rigidbody* impulse = body("Impulse", 0);
  Rigidbody* change = body("Change", 3);
  Rigidbody* force = body("Force", 6);
  Rigidbody* frozen = body("Frozen", 9);
  frozen->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  Step();  // placed
  impulse->AddForce(Vector3(0, 4, 0), ForceMode::Impulse);
  change->AddForce(Vector3(0, 4, 0), ForceMode::VelocityChange);
  // A push 0.25 m off centre would spin a free body about x and y, so zero spin shows the rotation
  // freeze. The x part of the impulse is dropped while y still gets 4 / 2 = 2 m/s.
  frozen->AddForceAtPosition(Vector3(4, 4, 0), frozen->position() + Vector3(0, 0, 0.25f), ForceMode::Impulse);
  EXPECT_NEAR(impulse->velocity().y, 2.0f, 1e-5f);
  EXPECT_NEAR(change->velocity().y, 4.0f, 1e-5f);
  EXPECT_NEAR(frozen->velocity().x, 0.0f, 1e-6f);
  EXPECT_NEAR(frozen->velocity().y, 2.0f, 1e-5f);
  EXPECT_NEAR(glm::length(frozen->angularVelocity()), 0.0f, 1e-6f);
  force->AddForce(Vector3(0, 100, 0));  // over one 20 ms step: 100 N / 2 kg * 0.02 s
  Step(2);
  EXPECT_NEAR(force->velocity().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsBodyTest, RestingBodyFallsAsleepAndWakesUp) {
  MakeGround();
  auto* rb = MakeBox("Box", Vector3(0, 0.5f, 0), Vector3(1), Body::Dynamic)->GetComponent<Rigidbody>();
  Step(240);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
  // Six frames at 5 m/s, less gravity, lift the box about 0.44 m, from 0.5 to some 0.94.
  Step(6);
  EXPECT_GT(rb->transform()->position().y, 0.8f);
}

TEST_F(PhysicsBodyTest, SleepingBodyFallsWhenItsFloorIsSwitchedOff) {
  GameObject* floor = MakeBox("Floor", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
  MakeGround()->transform()->SetPosition(Vector3(0, -10.5f, 0));
  auto* rb = MakeBox("Box", Vector3(0, 0.5f, 0), Vector3(1), Body::Dynamic)->GetComponent<Rigidbody>();
  Step(240);
  ASSERT_TRUE(rb->IsSleeping());
  // A sleeping body is not moved by the step, so the box would hang at 0.5 if losing its floor did
  // not wake it. Awake, it falls about 5 m in 60 frames.
  floor->SetActive(false);
  Step(60);
  EXPECT_LT(rb->transform()->position().y, -3.0f);
}

TEST_F(PhysicsBodyTest, TimeScaleZeroTakesNoStep) {
  GameObject* box = MakeBox("Box", Vector3(0, 10, 0), Vector3(1), Body::Dynamic);
  Step(10);
  std::int64_t steps = PhysicsWorld::Get().stepCount();
  Vector3 before = box->transform()->position();
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_EQ(PhysicsWorld::Get().stepCount(), steps);
  EXPECT_EQ(box->transform()->position(), before);
  Time::SetTimeScale(1);
  Step(3);
  EXPECT_LT(box->transform()->position().y, before.y);
}

TEST_F(PhysicsBodyTest, HandMovedDynamicBodyIsTeleported) {
  GameObject* box = MakeBox("Box", Vector3(0, 10, 0), Vector3(1), Body::Dynamic);
  Step(10);
  box->transform()->SetPosition(Vector3(5, 50, 0));
  Step(2);
  // x would spring back to 0 if the body wrote its old pose over the new one. y leaves room for
  // two frames of falling, under 0.1 m even with the speed gained before.
  EXPECT_NEAR(box->transform()->position().x, 5.0f, 1e-4f);
  EXPECT_GT(box->transform()->position().y, 49.0f);
}

// A dumbbell: one body, a sphere collider on each of two child objects.
TEST_F(PhysicsBodyTest, BodyWithSeveralCollidersMovesAsOneAndNamesEachCollider) {
  std::vector<std::string> log;
  Listen(MakeGround(), log);
  GameObject* bell = GameObject::Create("Bell");
  bell->transform()->SetPosition(Vector3(0, 2, 0));
  auto* body = bell->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = GameObject::Create(x < 0 ? "Left" : "Right", bell->transform());
    end->transform()->SetLocalPosition(Vector3(x, 0, 0));
    end->AddComponent<SphereCollider>()->SetRadius(0.25f);
  }
  Step(90);
  EXPECT_NEAR(bell->transform()->position().y, 0.25f, 0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"Ground enter Left", "Ground enter Right"}));
  for (float x : {-1.0f, 1.0f}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(x, 5, 0), Vector3(0, -1, 0), hit, 10));
    EXPECT_EQ(hit.collider->gameObject()->name(), x < 0 ? "Left" : "Right");
    // The collider is the child's but the rigidbody the parent's. The sphere's top lies at 0.25 +
    // 0.25 = 0.5.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
  }
}

TEST_F(PhysicsBodyTest, JointWithoutConnectedBodyHangsFromTheWorld) {
  GameObject* weight = MakeSphere("Weight", Vector3(0, 5, 0), 0.2f, Body::Dynamic);
  CharacterJointConfig cfg;
  cfg.anchor = Vector3(0, 1, 0);  // one metre above the weight
  // Wide enough not to interfere: 2 m/s can raise the weight only v^2 / 2g = 0.2 m, about 37
  // degrees on a 1 m arm.
  cfg.swing1Limit = cfg.swing2Limit = 90;
  weight->AddComponent<CharacterJoint>()->SetConfig(cfg);
  weight->GetComponent<Rigidbody>()->SetVelocity(Vector3(2, 0, 0));
  for (int i = 0; i < 60; ++i) {
    Step();
    // The anchor stays fixed in the world at y = 5 + 1 = 6, so the arm length is checked in every
    // frame, not just at the end.
    EXPECT_NEAR(glm::distance(weight->transform()->position(), Vector3(0, 6, 0)), 1.0f, 0.05f);
  }
  EXPECT_GT(std::abs(weight->transform()->position().x), 0.1f) << "it swings";
}

// A pile of crates and two ragdolls dropped on the ground; every pose, as bits.
std::vector<float> RunPile() {
  Engine engine(HeadlessConfig(7));
  MakeGround();
  std::vector<Transform*> tracked;
  for (int i = 0; i < 12; ++i) {
    GameObject* crate =
        MakeBox("Crate", Vector3(0.3f * (i % 3), 0.6f + 1.1f * i, 0.2f * (i % 2)), Vector3(1), Body::Dynamic);
    crate->transform()->SetRotation(Quat::Euler(0, 13.0f * i, 0));
    tracked.push_back(crate->transform());
  }
  for (int i = 0; i < 2; ++i) {
    GameObject* root = GameObject::Create("Zombie");
    root->transform()->SetPosition(Vector3(3 + i, 1.5f, 0));
    Ragdoll* ragdoll = RagdollBuilder::Humanoid(root);
    ragdoll->SetLimp(true);
    ragdoll->hips()->AddForce(Vector3(2, 0, 1), ForceMode::VelocityChange);
    for (Rigidbody* bone : ragdoll->bones()) tracked.push_back(bone->transform());
  }
  engine.StepFrames(300);
  std::vector<float> out;
  for (Transform* t : tracked) {
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // Seven floats per transform, crates first: the y of tracked item k sits at index 7 * k + 1.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveBitIdenticalPoses) {
  std::vector<float> a = RunPile();
  std::vector<float> b = RunPile();
  // memcmp reads a.size() floats from both, so the lengths must agree first. Comparing bytes is
  // stricter than ==, which takes 0.0 and -0.0 as equal.
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  // The pile did move (it is not identical just because nothing happened).
  EXPECT_LT(a[1], 0.6f + 1.1f * 0 + 0.01f);
  // Crate 11, the topmost, starts at 0.6 + 12.1 = 12.7 and must have come down by more than 1 m.
  EXPECT_LT(a[7 * 11 + 1], 0.6f + 1.1f * 11 - 1.0f);
}

}  // namespace
}  // namespace wb::test
