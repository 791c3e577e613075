// Mesh building and queries: what is floor, paths around obstacles, rays.
#include <gtest/gtest.h>

#include "platform/navigation/NavMesh.h"
#include "tests/navigation/NavTestScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Asks the navigation mesh direct questions, with no agent walking: nearest point, path and ray.
// The fixture lays a floor with a box in its middle and builds at once, so queries work without a
// step. Tests that change the sources afterwards must build again or step before asking, and the
// last test starts from an empty world to see the mesh follow the scene.
class NavQueryTest : public EngineTest {
 protected:
  NavQueryTest() {
    AddFloor(engine, Vector3(0.0f), 20, 20);
    AddBox(engine, Vector3(0, 1, 0), Vector3(4, 2, 4));
    EXPECT_TRUE(NavigationWorld::Get().Build());
  }
};

TEST_F(NavQueryTest, SamplePositionFindsFloorOnlyWithinReach) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(5, 0.5f, 5), 1, hit));
  EXPECT_NEAR(hit.position.y, 0, 0.25f);
  EXPECT_NEAR(hit.position.x, 5, 1e-3f);
  // The box covers -2 to 2 on both axes, so the nearest floor lies beyond the reach of 1. In the
  // next query the floor ends at x 10, 5 units from the point, against a reach of 2.
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0, 0, 0), 1, hit));  // box middle: carved
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(15, 0, 0), 2, hit));  // beyond the floor
}

TEST_F(NavQueryTest, PathGoesAroundTheObstacle) {
  NavMeshPath path;
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-6, 0, 0), Vector3(6, 0, 0), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  // Start, end and at least one bend; two corners would mean a straight line through the box.
  ASSERT_GE(path.corners.size(), 3u);
  // Samples along each stretch, since corners clear of the box do not prove that the line between
  // them is.
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0; t <= 1; t += 0.05f) {
      Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_GT(FootprintDistance(p, Vector3(0, 1, 0), Vector3(4, 2, 4)), 0.2f);
    }
  // A goal off the floor still returns true with a path; only the status tells that it falls
  // short.
  ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-6, 0, 0), Vector3(30, 0, 0), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
}

TEST_F(NavQueryTest, RaycastStopsAtTheCarvedEdge) {
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::Raycast(Vector3(-6, 0, 0), Vector3(6, 0, 0), hit));
  // The box face is at x -2 and the mesh is carved back by the agent radius of 0.5, hence -2.5.
  // The normal points back towards the ray's start.
  EXPECT_NEAR(hit.position.x, -2.5f, 0.35f);
  EXPECT_NEAR(hit.normal.x, -1, 0.1f);
  EXPECT_FALSE(NavMesh::Raycast(Vector3(-6, 0, 6), Vector3(6, 0, 6), hit));
}

TEST_F(NavQueryTest, SolidWalkableBoxIsFloorOnTopOnly) {
  GameObject* go = engine.CreateObject("platform");
  go->transform()->SetPosition(Vector3(6, 1.5f, 6));
  auto* w = go->AddComponent<NavWalkable>();
  // Centred at height 1.5 and 3 high, the block spans 0 to 3, so its top is the new floor and the
  // ground beneath it is lost.
  w->size = Vector3(4, 3, 4);
  ASSERT_TRUE(NavigationWorld::Get().Build());
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(6, 3, 6), 0.5f, hit));
  EXPECT_NEAR(hit.position.y, 3, 0.25f);
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(6, 0, 6), 0.9f, hit));  // no floor inside it
}

TEST_F(NavQueryTest, NoSourcesNoMesh) {
  // The box stays, but an obstacle alone gives nothing to stand on.
  for (NavWalkable* w : engine.FindObjectsOfType<NavWalkable>()) w->SetEnabled(false);
  Step();
  EXPECT_FALSE(NavigationWorld::Get().hasMesh());
  NavMeshHit hit;
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(5, 0, 5), 1, hit));
}

// Each scene brings its own floor; the mesh follows the scene without a call.
TEST_F(EngineTest, MeshIsRebuiltForEachScene) {
  engine.scenes().Register("West", [this] { AddFloor(engine, Vector3(-50, 0, 0), 10, 10); });
  engine.scenes().Register("East", [this] { AddFloor(engine, Vector3(50, 0, 0), 10, 10); });
  NavMeshHit hit;
  ASSERT_TRUE(engine.scenes().LoadScene("West"));
  Step(2);
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(-50, 0, 0), 1, hit));
  ASSERT_TRUE(engine.scenes().LoadScene("East"));
  Step(2);
  EXPECT_TRUE(NavMesh::SamplePosition(Vector3(50, 0, 0), 1, hit));
  // The floors lie 100 units apart, so a hit here could only come from the previous scene's mesh.
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-50, 0, 0), 1, hit));
}

}  // namespace
}  // namespace wb::test
