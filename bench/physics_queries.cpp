// Arrow hit tests against a village: per frame, 50 arrow capsule sweeps of 6
// units and 50 aiming rays, with 100 characters standing among 100 houses and
// 100 barricades. Characters carry the full humanoid rig (8 colliders each);
// while animated only their light set (body capsule, head sphere) is in the
// world, the "AllBones" variant keeps every bone collider in it.
// Target: <= 0.2 ms per frame of queries.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RagdollBuilder.h"

namespace wb {
namespace {

struct Village {
  std::vector<GameObject*> characters;
  int colliders = 0;
};

GameObject* StaticBox(const Vector3& position, const Vector3& size, float yaw) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

Village BuildVillage(Engine& engine, bool allBones) {
  Village v;
  StaticBox(Vector3(0, -0.5f, 60), Vector3(200, 1, 200), 0);
  StaticBox(Vector3(0, 5, -10), Vector3(120, 10, 2), 0);  // the castle wall
  v.colliders = 2;
  RandomGenerator& rng = engine.random();
  for (int i = 0; i < 100; ++i) {
    float x = -60 + 12.0f * (i % 10), z = 10 + 12.0f * (i / 10);
    StaticBox(Vector3(x, 2, z), Vector3(5, 4, 5), rng.Range(0.0f, 90.0f));               // house
    StaticBox(Vector3(x + 6, 0.75f, z - 4), Vector3(3, 1.5f, 0.4f), rng.Range(0.0f, 90.0f));  // barricade
    v.colliders += 2;
  }
  for (int i = 0; i < 100; ++i) {
    GameObject* root = GameObject::Create("Zombie");
    root->transform()->SetPosition(Vector3(-63 + 12.0f * (i % 10), 0, 16 + 12.0f * (i / 10)));
    Ragdoll* ragdoll = RagdollBuilder::Humanoid(root);
    ragdoll->config.boneCollidersWhenAnimated = allBones;
    ragdoll->SetLimp(false);
    v.characters.push_back(root);
    v.colliders += 8;
  }
  Physics::SyncTransforms();
  return v;
}

struct Shot {
  Vector3 origin, direction;
};

// Arrows close to their targets (half aimed at a character's chest, half at
// the ground between houses), and aiming rays from the wall into the village.
void MakeShots(Engine& engine, const Village& v, std::vector<Shot>& arrows, std::vector<Shot>& rays) {
  RandomGenerator& rng = engine.random();
  Vector3 eye(0, 12, -12);
  for (int i = 0; i < 50; ++i) {
    Vector3 target = i % 2 == 0 ? v.characters[static_cast<std::size_t>(rng.Range(0, 100))]->transform()->position() +
                                      Vector3(0, 1.3f, 0)
                                : Vector3(rng.Range(-60.0f, 60.0f), 0.2f, rng.Range(10.0f, 120.0f));
    Vector3 dir = Vec3::Normalize(target - eye);
    arrows.push_back({target - dir * rng.Range(2.0f, 8.0f), dir});
    Vector3 aim(rng.Range(-60.0f, 60.0f), rng.Range(0.0f, 3.0f), rng.Range(10.0f, 120.0f));
    rays.push_back({eye, Vec3::Normalize(aim - eye)});
  }
}

// The arrow's capsule: from 1 unit behind its tip back to its trail.
int ArrowSweeps(const std::vector<Shot>& arrows) {
  int hits = 0;
  for (const Shot& s : arrows) {
    RaycastHit hit;
    Vector3 front = s.origin - s.direction, back = s.origin - 1.8f * s.direction;
    hits += Physics::CapsuleCast(front, back, 0.15f, s.direction, hit, 6.0f);
  }
  return hits;
}

int AimRays(const std::vector<Shot>& rays) {
  int hits = 0;
  for (const Shot& s : rays) {
    RaycastHit hit;
    hits += Physics::Raycast(s.origin, s.direction, hit, 300.0f);
  }
  return hits;
}

// Which queries a frame issues: both kinds, or one alone to tell their costs apart.
enum Queries { kBoth, kSweepsOnly, kRaysOnly };

void RunQueries(benchmark::State& state, bool allBones, Queries which) {
  Log::Configure({}, "warn");
  Engine engine;
  Village v = BuildVillage(engine, allBones);
  std::vector<Shot> arrows, rays;
  MakeShots(engine, v, arrows, rays);
  int hits = 0;
  for (auto _ : state) {
    if (which != kRaysOnly) hits += ArrowSweeps(arrows);
    if (which != kSweepsOnly) hits += AimRays(rays);
    benchmark::DoNotOptimize(hits);
  }
  state.counters["colliders"] = v.colliders;
  state.counters["inWorld"] = PhysicsWorld::Get().backend().objectsInWorld();
  state.counters["hitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_ArrowSweepsAndRays(benchmark::State& state) { RunQueries(state, state.range(0) != 0, kBoth); }
BENCHMARK(BM_ArrowSweepsAndRays)->ArgName("AllBones")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ArrowSweeps(benchmark::State& state) { RunQueries(state, false, kSweepsOnly); }
BENCHMARK(BM_ArrowSweeps)->Unit(benchmark::kMicrosecond);

void BM_AimRays(benchmark::State& state) { RunQueries(state, false, kRaysOnly); }
BENCHMARK(BM_AimRays)->Unit(benchmark::kMicrosecond);

// The other per-frame cost of a walking crowd: colliders following 100 moved roots.
void BM_SyncMovingCrowd(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  Village v = BuildVillage(engine, false);
  float t = 0;
  for (auto _ : state) {
    t += 0.016f;
    for (std::size_t i = 0; i < v.characters.size(); ++i)
      v.characters[i]->transform()->Translate(Vector3(0.01f * std::sin(t + static_cast<float>(i)), 0, 0.01f), true);
    Physics::SyncTransforms();
  }
}
BENCHMARK(BM_SyncMovingCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
