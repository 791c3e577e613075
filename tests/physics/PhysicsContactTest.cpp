// Contact and trigger callbacks: delivered after the step, once per start and
// end of a touch, to both sides, in the documented order.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

using Log = std::vector<std::string>;

class PhysicsContactTest : public EngineTest {};

// A crate (body on the root, box collider on a child "Shell") dropped on the ground.
TEST_F(PhysicsContactTest, FallingBoxEntersOnceAndExitsWhenLifted) {
  Log log;
  GameObject* ground = MakeGround();
  Listen(ground, log);
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->SetPosition(Vector3(0, 2, 0));
  crate->AddComponent<Rigidbody>();
  ContactLog* crateLog = Listen(crate, log);
  GameObject* shell = GameObject::Create("Shell", crate->transform());
  shell->AddComponent<BoxCollider>();
  Listen(shell, log);

  Step(30);
  EXPECT_TRUE(log.empty()) << "a box 1.5 m up has not landed after 0.5 s";
  Step(90);
  // Ground (registered first) before the shell, then the body's own object.
  EXPECT_EQ(log, (Log{"Ground enter Shell", "Shell enter Ground", "Crate enter Ground"}));
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
  const Collision& c = crateLog->lastEnter;
  EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GT(c.contactCount, 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f) << "normal points from the ground towards the crate";
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 1.0f) << "the ground rises towards the falling crate";

  log.clear();
  crate->transform()->SetPosition(Vector3(0, 5, 0));
  Step(3);
  EXPECT_EQ(log, (Log{"Ground exit Shell", "Shell exit Ground", "Crate exit Ground"}));
}

TEST_F(PhysicsContactTest, StaticAndKinematicPairsMakeNoContact) {
  Log log;
  Listen(MakeBox("Wall", Vector3(0, 0, 0), Vector3(1)), log);
  Listen(MakeBox("Mover", Vector3(0.2f, 0, 0), Vector3(1), Body::Kinematic), log);
  Listen(MakeBox("Other", Vector3(-0.2f, 0, 0), Vector3(1), Body::Kinematic), log);
  Step(10);
  EXPECT_TRUE(log.empty());
}

// A kinematic ball carried through a static trigger box by its transform.
TEST_F(PhysicsContactTest, TriggerReportsTrueOverlapsOnly) {
  Log log;
  GameObject* zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(2), Body::None, true);
  Listen(zone, log);
  GameObject* ball = MakeSphere("Ball", Vector3(-5, 0, 0), 0.5f, Body::Kinematic);
  Listen(ball, log);
  Step(3);
  ball->transform()->SetPosition(Vector3(1.4f, 1.4f, 0));  // bounding boxes overlap, shapes do not
  Step(6);
  EXPECT_TRUE(log.empty());
  ball->transform()->SetPosition(Vector3(1.2f, 0, 0));
  Step(3);
  EXPECT_EQ(log, (Log{"Zone trigger-enter Ball", "Ball trigger-enter Zone"}));
  Step(10);
  EXPECT_EQ(log.size(), 2u) << "staying inside sends nothing more";
  ball->transform()->SetPosition(Vector3(5, 0, 0));
  Step(3);
  EXPECT_EQ(log, (Log{"Zone trigger-enter Ball", "Ball trigger-enter Zone", "Zone trigger-exit Ball",
                      "Ball trigger-exit Zone"}));
}

TEST_F(PhysicsContactTest, BodyFallsThroughATriggerWithoutBeingStopped) {
  Log log;
  MakeGround();
  Listen(MakeBox("Basket", Vector3(0, 1, 0), Vector3(2, 0.5f, 2), Body::None, true), log);
  GameObject* ball = MakeSphere("Ball", Vector3(0, 3, 0), 0.25f, Body::Dynamic);
  Step(120);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.05f);
  EXPECT_EQ(log, (Log{"Basket trigger-enter Ball", "Basket trigger-exit Ball"}));
}

TEST_F(PhysicsContactTest, ExitsComeBeforeEntersAndSwitchedOffCollidersSendNothing) {
  Log log;
  MakeBox("Left", Vector3(-3, 0, 0), Vector3(2), Body::None, true);
  MakeBox("Right", Vector3(3, 0, 0), Vector3(2), Body::None, true);
  GameObject* ball = MakeSphere("Ball", Vector3(-3, 0, 0), 0.5f, Body::Kinematic);
  Listen(ball, log);
  Step(3);
  ball->transform()->SetPosition(Vector3(3, 0, 0));
  Step(3);
  EXPECT_EQ(log, (Log{"Ball trigger-enter Left", "Ball trigger-exit Left", "Ball trigger-enter Right"}));
  log.clear();
  ball->SetActive(false);
  Step(3);
  ball->SetActive(true);
  Step(3);
  EXPECT_EQ(log, (Log{"Ball trigger-enter Right"})) << "no exit for a switched-off collider; a new enter after";
}

TEST_F(PhysicsContactTest, CallbacksRunAfterTheStepAndMayChangeTheWorld) {
  // A callback that switches its own object off must not disturb the rest of the dispatch.
  struct Vanish : Component {
    void OnTriggerEnter(Collider*) override { gameObject()->SetActive(false); }
  };
  Log log;
  GameObject* zone = MakeBox("Zone", Vector3(0, 0, 0), Vector3(2), Body::None, true);
  zone->AddComponent<Vanish>();
  GameObject* a = MakeSphere("A", Vector3(0, 0, 0), 0.3f, Body::Kinematic);
  Listen(a, log);
  Step(3);
  EXPECT_FALSE(zone->activeSelf());
  EXPECT_TRUE(log.empty()) << "the other side of a pair whose zone left the world is not called";
}

}  // namespace
}  // namespace wb::test
