// One physics step (sync, Bullet step, write-back, contacts) with limp
// ragdolls settling on the ground among 100 animated characters that walk
// (kinematic light sets moved every step). Averaged over the first 3 s of
// settling, the costliest part. Target: <= 0.5 ms with 20 limp; 100 reported.
// Also: the step of a horde (400 characters walking through 20 ragdolls that
// have settled), on one thread or four, where the crowd's bodies are most of
// the world (pin it: taskset -c 4-7).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/Rigidbody.h"

namespace wb {
namespace {

void BM_StepWithLimpRagdolls(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
  RandomGenerator& rng = engine.random();
  int limp = static_cast<int>(state.range(0));
  std::vector<GameObject*> walkers;
  for (int i = 0; i < 100; ++i) {
    GameObject* root = GameObject::Create("Walker");
    root->transform()->SetPosition(Vector3(-45 + 10.0f * (i % 10), 0, -45 + 10.0f * (i / 10)));
    RagdollBuilder::Humanoid(root);
    walkers.push_back(root);
  }
  for (int i = 0; i < limp; ++i) {
    GameObject* root = GameObject::Create("Dead");
    root->transform()->SetPositionAndRotation(
        Vector3(-45 + 10.0f * (i % 10) + 4, rng.Range(0.2f, 1.0f), -45 + 10.0f * ((i / 10) % 10) + 4),
        Quat::Euler(0, rng.Range(0.0f, 360.0f), 0));
    Ragdoll* ragdoll = RagdollBuilder::Humanoid(root);
    ragdoll->SetLimp(true);
    ragdoll->hips()->AddForce(Vector3(rng.Range(-3.0f, 3.0f), 1, rng.Range(-3.0f, 3.0f)), ForceMode::VelocityChange);
  }
  PhysicsWorld& world = PhysicsWorld::Get();
  world.SyncTransforms();
  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    for (std::size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->transform()->Translate(Vector3(0.02f * std::sin(t + static_cast<float>(i)), 0, 0.02f), true);
    world.FixedStep(0.02f);
  }
  state.counters["objectsInWorld"] = world.backend().objectsInWorld();
}
BENCHMARK(BM_StepWithLimpRagdolls)->ArgName("limp")->Arg(0)->Arg(20)->Arg(100)->Iterations(150)->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Twenty limp ragdolls dropped on open ground, stepped for 8 s: how long until
// every bone sleeps (asleep_s, 8 when some never do) and the mean step over
// the whole fall (what a horde of fresh kills costs until it lies still).
void BM_RagdollsSettle(benchmark::State& state) {
  Log::Configure({}, "warn");
  constexpr int kRagdolls = 20;
  constexpr float kStep = 0.02f;
  constexpr int kSteps = 400;
  double stepsTotal = 0, asleepTotal = 0, awakeTotal = 0;
  int runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
    RandomGenerator& rng = engine->random();
    std::vector<Ragdoll*> dead;
    for (int i = 0; i < kRagdolls; ++i) {
      GameObject* root = GameObject::Create("Dead");
      root->transform()->SetPositionAndRotation(
          Vector3(-30 + 6.0f * static_cast<float>(i % 10), rng.Range(1.0f, 3.0f), 6.0f * static_cast<float>(i / 10)),
          Quat::Euler(rng.Range(-30.0f, 30.0f), rng.Range(0.0f, 360.0f), rng.Range(-30.0f, 30.0f)));
      Ragdoll* ragdoll = RagdollBuilder::Humanoid(root);
      ragdoll->SetLimp(true);
      dead.push_back(ragdoll);
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncTransforms();
    state.ResumeTiming();
    float asleep = kSteps * kStep;
    int awakeSteps = 0;  // ragdolls with a bone awake, summed over the steps
    for (int s = 0; s < kSteps; ++s) {
      world.FixedStep(kStep);
      for (Ragdoll* r : dead)
        awakeSteps += std::any_of(r->bones().begin(), r->bones().end(), [](Rigidbody* b) { return !b->IsSleeping(); });
      if (asleep < kSteps * kStep || s % 5 != 4) continue;
      bool all = true;
      for (Ragdoll* r : dead)
        for (Rigidbody* b : r->bones()) all = all && b->IsSleeping();
      if (all) asleep = static_cast<float>(s + 1) * kStep;
    }
    state.PauseTiming();
    asleepTotal += asleep;
    awakeTotal += awakeSteps * kStep / kRagdolls;
    ++runs;
    stepsTotal += kSteps;
    dead.clear();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["asleep_s"] = asleepTotal / runs;
  state.counters["awake_s"] = awakeTotal / runs;  // mean time a ragdoll stays awake
  state.counters["step_us"] = benchmark::Counter(stepsTotal * 1e-6, benchmark::Counter::kIsRate |
                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_RagdollsSettle)->Iterations(3)->Unit(benchmark::kMillisecond);

// A zombie as the level builds its bodies: a kinematic capsule on a walking
// root, and a kinematic head sphere two joints below it.
GameObject* MakeWalker(const Vector3& at) {
  GameObject* root = GameObject::Create("Walker");
  root->transform()->SetPosition(at);
  GameObject* hips = GameObject::Create("Hips", root->transform());
  hips->transform()->SetLocalPosition(Vector3(0, 0.9f, 0));
  hips->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* capsule = hips->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  capsule->SetHeight(1.5f);
  GameObject* neck = GameObject::Create("Neck", hips->transform());
  neck->transform()->SetLocalPosition(Vector3(0, 0.45f, 0));
  GameObject* head = GameObject::Create("Head", neck->transform());
  head->transform()->SetLocalPosition(Vector3(0, 0.4f, 0));
  head->AddComponent<Rigidbody>()->SetIsKinematic(true);
  head->AddComponent<SphereCollider>()->SetRadius(0.15f);
  return root;
}

void BM_StepWithWalkingHorde(benchmark::State& state) {
  Log::Configure({}, "warn");
  EngineConfig config;
  config.threads = static_cast<int>(state.range(0));
  Engine engine(config);
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(200, 1, 200));
  RandomGenerator& rng = engine.random();
  for (int i = 0; i < 20; ++i) {
    GameObject* root = GameObject::Create("Dead");
    root->transform()->SetPositionAndRotation(
        Vector3(-18 + 4.0f * static_cast<float>(i % 10), rng.Range(0.3f, 1.0f), -2 + 4.0f * static_cast<float>(i / 10)),
        Quat::Euler(rng.Range(-20.0f, 20.0f), rng.Range(0.0f, 360.0f), 0));
    RagdollBuilder::Humanoid(root)->SetLimp(true);
  }
  // 400 in ranks 0.9 m apart, walking +z through the ragdolls at 1.2 m/s with a sway.
  std::vector<GameObject*> walkers;
  for (int i = 0; i < 400; ++i)
    walkers.push_back(MakeWalker(Vector3(-18 + 0.9f * static_cast<float>(i % 40), 0, -16 + 0.9f * static_cast<float>(i / 40))));
  PhysicsWorld& world = PhysicsWorld::Get();
  float t = 0;
  auto walk = [&] {
    t += 0.02f;
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      const float phase = t * 6 + static_cast<float>(i);
      walkers[i]->transform()->Translate(Vector3(0.01f * std::sin(phase), 0, 0.024f), true);
      walkers[i]->transform()->GetChild(0)->SetLocalPosition(Vector3(0, 0.9f + 0.03f * std::sin(2 * phase), 0));
    }
  };
  for (int s = 0; s < 150; ++s) {  // the ragdolls settle; the front ranks reach them
    walk();
    world.FixedStep(0.02f);
  }
  for (auto _ : state) {
    walk();
    world.FixedStep(0.02f);
  }
  state.counters["objectsInWorld"] = world.backend().objectsInWorld();
}
BENCHMARK(BM_StepWithWalkingHorde)->ArgName("threads")->Arg(1)->Arg(4)->Iterations(300)->Repetitions(3)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wb
