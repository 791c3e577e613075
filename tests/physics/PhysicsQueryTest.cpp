// Rays and capsule sweeps against known shapes: what is met first, where, and
// what layer masks and the trigger switch let through.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

// Checks ray casts, capsule sweeps and overlap queries in two ways. The fixture tests query a
// small fixed scene and compare the results with distances worked out by hand, the larger ones by
// looping over a table of labelled cases. The field tests scatter random shapes from a fixed seed
// and compare a query that may stop early with an exhaustive one: the full list of hits, or a
// separate sweep against each shape. A moved or rescaled object has to be stepped or synced before
// a query is expected to see its new place.
constexpr int kLayerBall = 3;

// Along +Z from the origin at y = 1: a thin trigger at z 2.4, box A (z 4.5..5.5),
// ball B on layer 3 (front at z 9.5), a mesh wall at z 15; beside them a capsule
// at x 3, a dynamic box at x -3, and a box at x 6 on the IgnoreRaycast layer.
class PhysicsQueryTest : public EngineTest {
 protected:
  // Both case tables are computed from these coordinates, so moving a shape means reworking them.
  // A front face is the centre less half the size: 2.5 - 0.1 = 2.4 for the trigger, 5 - 0.5 = 4.5
  // for A.
  void SetUp() override {
    MakeGround();
    MakeBox("Trigger", Vector3(0, 1, 2.5f), Vector3(1, 1, 0.2f), Body::None, true);
    MakeBox("A", Vector3(0, 1, 5), Vector3(1));
    // The ball has a layer to itself so that a mask can pick it out from behind the trigger and A.
    MakeSphere("B", Vector3(0, 1, 10), 0.5f)->SetLayer(kLayerBall);
    GameObject* capsule = GameObject::Create("Capsule");
    capsule->transform()->SetPosition(Vector3(3, 1, 5));
    capsule->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
    // The one shape here with a Rigidbody, which the ray test relies on when it checks
    // hit.rigidbody. Its underside is at y = 0, level with the ground's top.
    MakeBox("D", Vector3(-3, 0.5f, 5), Vector3(1), Body::Dynamic);
    MakeBox("Hidden", Vector3(6, 1, 5), Vector3(1))->SetLayer(Layers::IgnoreRaycast);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, 15));
    // Two triangles sharing the 0-2 diagonal form a 10 x 5 quad. The ray cases strike it from both
    // sides, so neither winding may be culled.
    wall->AddComponent<MeshCollider>()->SetMesh({{-5, 0, 0}, {5, 0, 0}, {5, 5, 0}, {-5, 5, 0}}, {0, 1, 2, 0, 2, 3});
  }
};

// For an expected miss, point and normal are not read, so those rows leave them empty.
struct RayCase {
  const char* label;
  Vector3 origin, direction;
  float maxDistance;
  int mask;
  QueryTriggers triggers;
  const char* expected;  // object name, or nullptr for a miss
  Vector3 point, normal;
};

const RayCase kRays[] = {
    {"trigger met by default", {0, 1, 0}, {0, 0, 1}, kInfinity, Layers::DefaultRaycast, QueryTriggers::Collide,
     "Trigger", {0, 1, 2.4f}, {0, 0, -1}},
    {"first solid when triggers ignored", {0, 1, 0}, {0, 0, 1}, kInfinity, Layers::DefaultRaycast,
     QueryTriggers::Ignore, "A", {0, 1, 4.5f}, {0, 0, -1}},
    {"mask passes only the ball", {0, 1, 0}, {0, 0, 2}, kInfinity, Layers::Mask(kLayerBall), QueryTriggers::Collide,
     "B", {0, 1, 9.5f}, {0, 0, -1}},
    {"too short", {0, 1, 0}, {0, 0, 1}, 4.0f, Layers::DefaultRaycast, QueryTriggers::Ignore, nullptr, {}, {}},
    {"empty sky", {0, 1, 0}, {0, 1, 0}, kInfinity, Layers::DefaultRaycast, QueryTriggers::Collide, nullptr, {}, {}},
    {"capsule side", {3, 1, 0}, {0, 0, 1}, 10, Layers::DefaultRaycast, QueryTriggers::Collide, "Capsule",
     {3, 1, 4.5f}, {0, 0, -1}},
    {"capsule grazed behind the origin", {3.45f, 1, 5.3f}, {0, 0, 1}, 5, Layers::DefaultRaycast,
     QueryTriggers::Collide, nullptr, {}, {}},
    {"mesh wall", {-4, 3, 0}, {0, 0, 1}, 100, Layers::DefaultRaycast, QueryTriggers::Collide, "Wall", {-4, 3, 15},
     {0, 0, -1}},
    {"mesh wall from behind", {-4, 3, 20}, {0, 0, -1}, 100, Layers::DefaultRaycast, QueryTriggers::Collide, "Wall",
     {-4, 3, 15}, {0, 0, 1}},
    {"ground from above", {8, 5, 8}, {0, -1, 0}, 100, Layers::DefaultRaycast, QueryTriggers::Collide, "Ground",
     {8, 0, 8}, {0, 1, 0}},
    {"dynamic body", {-3, 0.5f, 0}, {0, 0, 1}, 100, Layers::DefaultRaycast, QueryTriggers::Collide, "D",
     {-3, 0.5f, 4.5f}, {0, 0, -1}},
    {"ignore-raycast layer skipped by default", {6, 1, 0}, {0, 0, 1}, 100, Layers::DefaultRaycast,
     QueryTriggers::Collide, nullptr, {}, {}},
    {"ignore-raycast layer met with every layer", {6, 1, 0}, {0, 0, 1}, 100, Layers::All, QueryTriggers::Collide,
     "Hidden", {6, 1, 4.5f}, {0, 0, -1}},
    {"start inside a box does not report it", {0, 1, 5}, {0, 0, 1}, 4, Layers::DefaultRaycast, QueryTriggers::Ignore,
     nullptr, {}, {}},
    {"zero direction", {0, 1, 0}, {0, 0, 0}, 100, Layers::All, QueryTriggers::Collide, nullptr, {}, {}},
};

TEST_F(PhysicsQueryTest, RaysMeetTheNearestColliderTheFilterLetsThrough) {
  for (const RayCase& c : kRays) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    bool met = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    // An assertion rather than an expectation, because the checks below dereference hit.collider,
    // which is meaningful only after a hit.
    ASSERT_EQ(met, c.expected != nullptr);
    if (!met) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 3e-3f);
    EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point), 3e-3f);
    // For a unit normal, a dot product within 0.001 of 1 allows about 2.6 degrees of error.
    EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody != nullptr, std::string(c.expected) == "D");
  }
}

TEST_F(PhysicsQueryTest, RaycastAllListsEveryHitNearestFirst) {
  std::vector<RaycastHit> hits;
  // The ray runs parallel to the ground 1 m above its top, so the ground is not among the four.
  ASSERT_EQ(Physics::RaycastAll(Vector3(0, 1, 0), Vector3(0, 0, 1), hits, 100), 4);
  const char* order[] = {"Trigger", "A", "B", "Wall"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(hits[i].collider->gameObject()->name(), order[i]);
  // The vector still holds the four earlier hits, so the returned count must cover this query
  // alone. Layers::All adds nothing on this line, as Hidden stands at x = 6, and ignoring triggers
  // drops one: 4 - 1 = 3.
  EXPECT_EQ(Physics::RaycastAll(Vector3(0, 1, 0), Vector3(0, 0, 1), hits, 100, Layers::All, QueryTriggers::Ignore), 3);
}

// p1 and p2 are the centres of the capsule's end spheres, and distance is how far it travels
// before touching. There is no direction because the test sweeps each case along +Z.
struct SweepCase {
  const char* label;
  Vector3 p1, p2;
  float radius;
  float maxDistance;
  int mask;
  QueryTriggers triggers;
  const char* expected;
  float distance;
  Vector3 point;
};

// Travel is the gap from the leading surface to the target: 2.4 - 0.2 = 2.2 for the trigger, and
// 9.5 - (5.2 + 0.2) = 4.1 for the ball when starting inside A. The grazing sphere's centre passes
// 0.15 outside A's edge at x = 0.5, so it touches once it is sqrt(0.04 - 0.0225) = 0.132 short of
// the face, at 4.5 - 0.132 = 4.368.
const SweepCase kSweeps[] = {
    {"upright capsule meets the trigger", {0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, 20, Layers::DefaultRaycast,
     QueryTriggers::Collide, "Trigger", 2.2f, {0, 1, 2.4f}},
    {"first of several solids", {0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, 20, Layers::DefaultRaycast, QueryTriggers::Ignore,
     "A", 4.3f, {0, 1, 4.5f}},
    {"arrow-like capsule along its flight", {0, 1, -1}, {0, 1, 0}, 0.15f, 6, Layers::DefaultRaycast,
     QueryTriggers::Ignore, "A", 4.35f, {0, 1, 4.5f}},
    {"mask passes only the ball", {0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, 20, Layers::Mask(kLayerBall),
     QueryTriggers::Collide, "B", 9.3f, {0, 1, 9.5f}},
    {"ball out of reach", {0, 0.7f, 0}, {0, 1.3f, 0}, 0.2f, 6, Layers::Mask(kLayerBall), QueryTriggers::Collide,
     nullptr, 0, {}},
    {"sphere grazes the edge of A", {0.65f, 1, 0}, {0.65f, 1, 0}, 0.2f, 20, Layers::DefaultRaycast,
     QueryTriggers::Ignore, "A", 4.368f, {0.5f, 1, 4.5f}},
    {"capsule meets the upright capsule's side", {3, 0.2f, 0}, {3, 0.6f, 0}, 0.25f, 20, Layers::DefaultRaycast,
     QueryTriggers::Collide, "Capsule", 4.25f, {3, 0.5f, 4.5f}},
    {"starting inside A does not report it", {0, 1, 4.8f}, {0, 1, 5.2f}, 0.2f, 20, Layers::DefaultRaycast,
     QueryTriggers::Ignore, "B", 4.1f, {0, 1, 9.5f}},
    {"passes beside A and B, meets the wall", {1.0f, 2, 0}, {1.0f, 2.5f, 0}, 0.2f, 20, Layers::DefaultRaycast,
     QueryTriggers::Ignore, "Wall", 14.8f, {1, 2.25f, 15}},
    {"sphere cast (equal ends)", {3, 1, 0}, {3, 1, 0}, 0.25f, 20, Layers::DefaultRaycast, QueryTriggers::Collide,
     "Capsule", 4.25f, {3, 1, 4.5f}},
};

// A closest-hit ray skips what lies beyond the nearest hit found so far; in a
// cluttered field of static and moving shapes it must still meet what the
// full list of hits puts first, along slanted and axis-aligned rays alike.
TEST(PhysicsQueryFieldTest, TheNearestHitIsTheFirstOfAllHitsAlongAnyRay) {
  Engine engine(HeadlessConfig());
  // The fixed seed gives each run the same field. Adding, removing or reordering draws changes all
  // the shapes and rays that come after.
  RandomGenerator rng(5);
  for (int i = 0; i < 60; ++i) {
    const Vector3 at(rng.Range(-20.0f, 20.0f), rng.Range(0.0f, 6.0f), rng.Range(-20.0f, 20.0f));
    // The periods of 3 and 2 do not line up, so balls (i = 0) and boxes (i = 3) both come with and
    // without a body.
    const Body body = i % 3 == 0 ? Body::Kinematic : Body::None;
    if (i % 2) MakeBox("Box", at, Vector3(rng.Range(0.3f, 4.0f), rng.Range(0.3f, 3.0f), rng.Range(0.3f, 4.0f)), body);
    else MakeSphere("Ball", at, rng.Range(0.2f, 1.5f), body);
  }
  MakeGround();
  engine.StepFrames(2);
  // Zero components are the awkward input for box tests that divide by the direction. The last
  // entry is also not unit length.
  const Vector3 axes[] = {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1, 1, 0}};
  int hits = 0;
  for (int k = 0; k < 300; ++k) {
    const Vector3 from(rng.Range(-25.0f, 25.0f), rng.Range(0.5f, 8.0f), rng.Range(-25.0f, 25.0f));
    // The first 40 rays take each axis ten times, and the rest are slanted, leaning downward on
    // average.
    const Vector3 dir = k < 40 ? axes[k % 4] : Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-0.6f, 0.3f), rng.Range(-1.0f, 1.0f));
    // Every fifth ray is unbounded, so limiting by the nearest hit is also tried without a finite
    // starting reach.
    const float reach = k % 5 == 0 ? kInfinity : rng.Range(5.0f, 40.0f);
    RaycastHit nearest;
    std::vector<RaycastHit> all;
    const bool met = Physics::Raycast(from, dir, nearest, reach);
    // Agreement on hit or miss comes first, because all.front() below needs a list that is not
    // empty.
    ASSERT_EQ(met, Physics::RaycastAll(from, dir, all, reach) > 0) << "ray " << k;
    if (!met) continue;
    ++hits;
    EXPECT_EQ(nearest.collider, all.front().collider) << "ray " << k;
    EXPECT_FLOAT_EQ(nearest.distance, all.front().distance) << "ray " << k;
  }
  // Without a floor on the number of hits, a field that the rays mostly missed would pass while
  // comparing almost nothing.
  EXPECT_GT(hits, 80);
}

// A sweep tries the nearest boxes first and stops once the rest lie beyond its
// hit; in a crowd of shapes it must still meet what sweeping against each shape
// alone (each on its own layer) puts first.
TEST(PhysicsQueryFieldTest, TheSweptHitIsTheNearestOfEachShapeAlone) {
  Engine engine(HeadlessConfig());
  RandomGenerator rng(11);
  // The shapes take layers 8 to 31, the top of a 32-bit mask, so a further shape needs a lower
  // first layer.
  constexpr int kFirstLayer = 8, kShapes = 24;
  for (int i = 0; i < kShapes; ++i) {
    const Vector3 at(rng.Range(-3.0f, 3.0f), rng.Range(0.0f, 2.0f), rng.Range(-3.0f, 3.0f));
    const Body body = i % 3 == 0 ? Body::Kinematic : Body::None;
    GameObject* shape;
    if (i % 3 == 0) {
      shape = GameObject::Create("Capsule");
      shape->transform()->SetPosition(at);
      shape->transform()->SetEulerAngles({rng.Range(0.0f, 90.0f), rng.Range(0.0f, 360.0f), 0});
      shape->AddComponent<CapsuleCollider>()->SetRadius(rng.Range(0.2f, 0.6f));
    } else if (i % 3 == 1) {
      shape = MakeBox("Box", at, Vector3(rng.Range(0.3f, 2.0f), rng.Range(0.3f, 2.0f), rng.Range(0.3f, 2.0f)), body);
    } else {
      shape = MakeSphere("Ball", at, rng.Range(0.2f, 1.0f), body);
    }
    // A layer for each shape lets the loop below sweep against one at a time without changing the
    // scene.
    shape->SetLayer(kFirstLayer + i);
  }
  engine.StepFrames(2);
  int all = 0;
  for (int i = 0; i < kShapes; ++i) all |= Layers::Mask(kFirstLayer + i);
  int hits = 0;
  for (int k = 0; k < 200; ++k) {
    // From around the cluster, through it.
    const float around = rng.Range(0.0f, 2 * Mathf::PI);
    // Starts lie on a circle of radius 8, while shape centres stay within sqrt(3 * 3 + 3 * 3) =
    // 4.2 of the middle, so the capsule begins outside the crowd.
    const Vector3 from(8 * std::cos(around), rng.Range(0.5f, 2.0f), 8 * std::sin(around));
    const Vector3 aim(rng.Range(-2.0f, 2.0f), rng.Range(0.0f, 2.0f), rng.Range(-2.0f, 2.0f));
    const Vector3 dir = Vec3::Normalize(aim - from);
    // The capsule's axis is drawn independently of its flight, so sweeps go end-on, broadside and
    // in between.
    const Vector3 along = Vec3::Normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
    const Vector3 p1 = from - along * 0.4f, p2 = from + along * 0.4f;
    const float radius = rng.Range(0.1f, 0.3f), reach = rng.Range(3.0f, 20.0f);
    RaycastHit first;
    const bool met = Physics::CapsuleCast(p1, p2, radius, dir, first, reach, all, QueryTriggers::Collide);
    // Infinity stands for no hit from any single-shape sweep, which the comparison with met
    // depends on.
    float nearest = kInfinity;
    for (int i = 0; i < kShapes; ++i) {
      RaycastHit alone;
      if (Physics::CapsuleCast(p1, p2, radius, dir, alone, reach, Layers::Mask(kFirstLayer + i), QueryTriggers::Collide))
        nearest = std::min(nearest, alone.distance);
    }
    ASSERT_EQ(met, nearest < kInfinity) << "sweep " << k;
    if (!met) continue;
    ++hits;
    // Distances are compared rather than colliders, so when two shapes are equally near either may
    // be reported.
    EXPECT_NEAR(first.distance, nearest, 1e-4f) << "sweep " << k;
  }
  EXPECT_GT(hits, 150);
}

TEST_F(PhysicsQueryTest, CapsuleSweepsMeetTheFirstColliderOnTheirPath) {
  for (const SweepCase& c : kSweeps) {
    SCOPED_TRACE(c.label);
    RaycastHit hit;
    bool met = Physics::CapsuleCast(c.p1, c.p2, c.radius, Vector3(0, 0, 1), hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(met, c.expected != nullptr);
    if (!met) continue;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    // A capsule meeting a face side-on touches it anywhere along its length.
    EXPECT_NEAR(hit.point.x, c.point.x, 0.05f);
    EXPECT_NEAR(hit.point.z, c.point.z, 0.05f);
    // On a flat face any height between the end centres is a valid contact, so c.point.y is not
    // compared. With equal ends the range shrinks to the centre's height, give or take 1 cm.
    EXPECT_GE(hit.point.y, std::min(c.p1.y, c.p2.y) - 0.01f);
    EXPECT_LE(hit.point.y, std::max(c.p1.y, c.p2.y) + 0.01f);
  }
}

// The first sphere reaches z = 4.2 + 0.4 = 4.6, just past A's face at 4.5. The second is off A's
// corner by 0.35 on each axis: less than its radius of 0.5, so the bounds overlap, but 0.35 *
// sqrt(3) = 0.606 away in a straight line, so the shapes do not.
TEST_F(PhysicsQueryTest, OverlapsReportTrueOverlapsOnly) {
  std::vector<Collider*> found;
  // Touches A's face region but not the ball 5 units away.
  ASSERT_EQ(Physics::OverlapSphere(Vector3(0, 1, 4.2f), 0.4f, found, Layers::All, QueryTriggers::Ignore), 1);
  EXPECT_EQ(found[0]->gameObject()->name(), "A");
  // Near A's corner: bounding boxes overlap, shapes do not.
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0.85f, 1.85f, 4.15f), 0.5f, found), 0);
  // The second vector holds half extents: the box spans z 2.3 to 4.7 and takes in both the trigger
  // and A. Read as full sizes it would span 2.9 to 4.1 and find neither.
  EXPECT_EQ(Physics::OverlapBox(Vector3(0, 1, 3.5f), Vector3(0.5f, 0.5f, 1.2f), Quat::identity, found), 2);
  EXPECT_EQ(Physics::OverlapBox(Vector3(0, 1, 3.5f), Vector3(0.5f, 0.5f, 1.2f), Quat::identity, found, Layers::All,
                                QueryTriggers::Ignore),
            1);
}

TEST_F(PhysicsQueryTest, SwitchedOffAndMovedCollidersAreSeenWhereTheyAre) {
  GameObject* a = GameObject::Find("A");
  RaycastHit hit;
  // No step follows, so switching an object off must hide its collider from the very next query.
  a->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 100, Layers::All, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "B");
  a->SetActive(true);
  a->transform()->SetPosition(Vector3(0, 1, 7));
  Step();  // colliders follow their transforms at the start of a frame
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 100, Layers::All, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->gameObject()->name(), "A");
  EXPECT_NEAR(hit.point.z, 6.5f, 1e-3f);
  // A new size must also count without a step: the front moves to 7 - 3 / 2 = 5.5.
  a->GetComponent<BoxCollider>()->SetSize(Vector3(1, 1, 3));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 100, Layers::All, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  a->transform()->SetLocalScale(Vector3(1, 1, 2));
  // Pushes the new scale to the colliders without running a frame. Size 3 times scale 2 gives a
  // depth of 6, so the front is at 7 - 3 = 4.
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 1, 0), Vector3(0, 0, 1), hit, 100, Layers::All, QueryTriggers::Ignore));
  EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
}

}  // namespace
}  // namespace wb::test
