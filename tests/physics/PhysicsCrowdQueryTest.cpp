// Rays and capsule sweeps through a walking crowd in a village, checked
// against answers found another way: a ray's nearest hit against the first of
// all its hits, a sweep's hit against spheres placed along its path. Closest-
// hit queries skip what lies beyond their best hit, and in a crowd the
// broadphase leaves of walking bodies lead them; neither may change a result.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollBuilder.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

constexpr int kWalkers = 120, kFallen = 4;
const Vector3 kArcher(0, 9, -6);  // on the wall, looking into the field

class PhysicsCrowdQueryTest : public EngineTest {
 protected:
  void SetUp() override {
    RandomGenerator& rng = engine.random();
    MakeBox("Ground", Vector3(0, -0.5f, 25), Vector3(90, 1, 90));
    MakeBox("Wall", Vector3(0, 4, -6), Vector3(60, 8, 1.5f));
    for (int i = 0; i < 24; ++i) {
      const bool fence = i % 4 == 3;
      const Vector3 size = fence ? Vector3(rng.Range(3.0f, 5.0f), 1.4f, 0.4f)
                                 : Vector3(rng.Range(3.0f, 6.0f), rng.Range(2.5f, 5.0f), rng.Range(3.0f, 6.0f));
      const Vector3 at(-36 + 12.0f * static_cast<float>(i % 6) + rng.Range(-2.0f, 2.0f), size.y * 0.5f,
                       14 + 10.0f * static_cast<float>(i / 6) + rng.Range(-2.0f, 2.0f));
      MakeBox(fence ? "Fence" : "House", at, size)->transform()->SetRotation(Quat::Euler(0, rng.Range(-30.0f, 30.0f), 0));
    }
    // A trigger the crowd walks through, and walkers on a layer rays skip by default.
    MakeBox("Gate", Vector3(0, 1.5f, 10), Vector3(12, 3, 0.5f), Body::None, true);
    for (int i = 0; i < kWalkers; ++i) {
      GameObject* root = GameObject::Create("Walker");
      root->transform()->SetPositionAndRotation(
          Vector3(rng.Range(-35.0f, 35.0f), 0, rng.Range(2.0f, 50.0f)), Quat::Euler(0, rng.Range(0.0f, 360.0f), 0));
      RagdollBuilder::Humanoid(root)->SetLimp(false);
      if (i % 4 == 0) {
        // A trigger riding on a bone, as a walker's reach would.
        GameObject* reach = GameObject::Create("Reach");
        reach->transform()->SetParent(root->GetComponentInChildren<Rigidbody>()->transform(), false);
        auto* sphere = reach->AddComponent<SphereCollider>();
        sphere->SetRadius(0.7f);
        sphere->SetIsTrigger(true);
      }
      if (i % 10 == 9)
        for (Collider* c : root->GetComponentsInChildren<Collider>()) c->gameObject()->SetLayer(Layers::IgnoreRaycast);
      walkers_.push_back(root);
    }
    for (int i = 0; i < kFallen; ++i) {
      GameObject* root = GameObject::Create("Fallen");
      root->transform()->SetPositionAndRotation(Vector3(-12 + 8.0f * static_cast<float>(i), 1.5f, 6),
                                                Quat::Euler(rng.Range(-40.0f, 40.0f), 0, 0));
      RagdollBuilder::Humanoid(root)->SetLimp(true);
    }
  }

  // The crowd walks on for a few frames: moved bodies, leaves leading them.
  void Walk(int frames) {
    for (int f = 0; f < frames; ++f) {
      for (GameObject* w : walkers_) w->transform()->Translate(Vector3(0, 0, -0.05f), false);
      Step();
    }
  }

  // A point on a walker, somewhere between its knees and its head.
  Vector3 OnWalker(std::size_t i) {
    RandomGenerator& rng = engine.random();
    return walkers_[i % walkers_.size()]->transform()->position() +
           Vector3(rng.Range(-0.3f, 0.3f), rng.Range(0.5f, 1.8f), rng.Range(-0.3f, 0.3f));
  }

  std::vector<GameObject*> walkers_;
};

// What a hit says besides where it is.
void ExpectNamesItsCollider(const RaycastHit& hit) {
  EXPECT_EQ(hit.transform, hit.collider->transform());
  EXPECT_EQ(hit.rigidbody, hit.collider->attachedRigidbody());
}

TEST_F(PhysicsCrowdQueryTest, TheNearestRayHitIsTheFirstOfAllHits) {
  Walk(20);
  RandomGenerator& rng = engine.random();
  struct Filter {
    int mask;
    QueryTriggers triggers;
  };
  const Filter filters[] = {{Layers::DefaultRaycast, QueryTriggers::Ignore},
                            {Layers::DefaultRaycast, QueryTriggers::Collide},
                            {Layers::All, QueryTriggers::Ignore}};
  int hits = 0;
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 120; ++k) {
      // From the wall past a walker, like an aimed shot; or anywhere over the field.
      Vector3 from = kArcher, dir;
      float reach;
      if (k % 3 != 2) {
        dir = (OnWalker(static_cast<std::size_t>(rng.Range(0, kWalkers))) - from) * 1.15f;
        reach = glm::length(dir);
      } else {
        from = Vector3(rng.Range(-40.0f, 40.0f), rng.Range(0.3f, 6.0f), rng.Range(0.0f, 55.0f));
        dir = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-0.5f, 0.2f), rng.Range(-1.0f, 1.0f));
        reach = k % 2 ? kInfinity : rng.Range(3.0f, 40.0f);
      }
      const Filter& f = filters[k % 3];
      RaycastHit nearest;
      std::vector<RaycastHit> all;
      const bool met = Physics::Raycast(from, dir, nearest, reach, f.mask, f.triggers);
      ASSERT_EQ(met, Physics::RaycastAll(from, dir, all, reach, f.mask, f.triggers) > 0) << "ray " << k;
      if (!met) continue;
      ++hits;
      EXPECT_EQ(nearest.collider, all.front().collider) << "ray " << k;
      EXPECT_NEAR(nearest.distance, all.front().distance, 1e-4f) << "ray " << k;
      EXPECT_NEAR(glm::distance(nearest.point, all.front().point), 0.0f, 1e-3f) << "ray " << k;
      EXPECT_NEAR(glm::dot(nearest.normal, all.front().normal), 1.0f, 1e-4f) << "ray " << k;
      ExpectNamesItsCollider(nearest);
    }
    Walk(7);
  }
  EXPECT_GT(hits, 250);
}

// Whether a capsule placed at p1, p2 overlaps anything the filter lets
// through, told by spheres of radius `ball` along its axis: spheres a little
// thinner than the capsule lie inside it, spheres a little thicker cover it.
bool CapsuleTouches(const Vector3& p1, const Vector3& p2, float radius, float ball, const Collider* only, int mask,
                    QueryTriggers triggers) {
  std::vector<Collider*> found;
  const int steps = 1 + static_cast<int>(glm::length(p2 - p1) / (0.4f * radius));
  for (int i = 0; i <= steps; ++i) {
    const Vector3 at = glm::mix(p1, p2, static_cast<float>(i) / static_cast<float>(steps));
    Physics::OverlapSphere(at, ball, found, mask, triggers);
    for (const Collider* c : found)
      if (!only || c == only) return true;
  }
  return false;
}

// Spheres that cover a capsule of radius r, with room for the rounding of a
// box's edges by its margin in overlap tests (sweeps meet the sharp box).
float Covering(float r) { return 1.05f * r + 0.03f; }

TEST_F(PhysicsCrowdQueryTest, ASweptCapsuleMeetsWhatItFirstTouchesOnItsPath) {
  Walk(20);
  RandomGenerator& rng = engine.random();
  const int mask = Layers::DefaultRaycast;
  int hits = 0;
  for (int k = 0; k < 160; ++k) {
    // Arrows along the aim line from 2-10 units short of a walker, and thicker
    // capsules turned any way across the crowd.
    Vector3 p1, p2, dir;
    float radius, reach;
    if (k % 2 == 0) {
      const Vector3 target = OnWalker(static_cast<std::size_t>(rng.Range(0, kWalkers)));
      dir = glm::normalize(target - kArcher);
      const Vector3 start = target - dir * rng.Range(2.0f, 10.0f);
      radius = 0.15f;
      p1 = start + dir * 0.25f;
      p2 = start - dir * 0.25f;
      reach = 6;
    } else {
      const Vector3 at(rng.Range(-35.0f, 35.0f), rng.Range(0.5f, 2.5f), rng.Range(0.0f, 50.0f));
      const Vector3 along = glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)));
      dir = glm::normalize(Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)));
      radius = rng.Range(0.1f, 0.4f);
      p1 = at - along * 0.5f;
      p2 = at + along * 0.5f;
      reach = rng.Range(3.0f, 12.0f);
    }
    if (CapsuleTouches(p1, p2, radius, Covering(radius), nullptr, mask, QueryTriggers::Ignore)) continue;  // starts touching
    RaycastHit hit;
    const bool met = Physics::CapsuleCast(p1, p2, radius, dir, hit, reach, mask, QueryTriggers::Ignore);
    const float clear = met ? hit.distance - 0.01f : reach;
    // Nothing is touched before the hit, or anywhere along a missed path.
    for (float t = 0; t < clear; t += 0.1f) {
      const float at = std::min(t, clear);
      ASSERT_FALSE(CapsuleTouches(p1 + dir * at, p2 + dir * at, radius, 0.98f * radius, nullptr, mask, QueryTriggers::Ignore))
          << "sweep " << k << " touches something at " << at << (met ? " before its hit" : " but met nothing");
    }
    if (!met) continue;
    ++hits;
    // Just past the hit the capsule touches what it met, at the point it names.
    const Vector3 q1 = p1 + dir * (hit.distance + 0.01f), q2 = p2 + dir * (hit.distance + 0.01f);
    EXPECT_TRUE(CapsuleTouches(q1, q2, radius, Covering(radius), hit.collider, mask, QueryTriggers::Ignore)) << "sweep " << k;
    const Vector3 a = p1 + dir * hit.distance, b = p2 + dir * hit.distance;
    const float along = glm::clamp(glm::dot(hit.point - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(hit.point, glm::mix(a, b, along)), radius, 2e-3f) << "sweep " << k;
    ExpectNamesItsCollider(hit);
  }
  EXPECT_GT(hits, 60);
}

}  // namespace
}  // namespace wb::test
