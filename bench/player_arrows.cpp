// Cost of arrows in flight: one capsule sweep each per frame, past a crowd of
// ragdoll dummies (body capsule and head sphere each) and the walls of a range.
#include <benchmark/benchmark.h>

#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/render/Camera.h"
#include "player/Arrow.h"
#include "scenes/PlayerTemplates.h"

namespace {

using namespace wb;

void BuildCrowd(Engine& engine) {
  engine.BeginBuild();
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  for (int i = 0; i < 40; ++i) {
    GameObject* z = engine.CreateObject("Zombie");
    z->transform()->SetPosition({static_cast<float>(i % 8) * 3 - 12, 0, 15 + static_cast<float>(i / 8) * 3});
    RagdollBuilder::Humanoid(z);
    z->AddComponent<RagdollController>();
    z->AddComponent<ZombieController>();
  }
  GameObject* wall = engine.CreateObject("Wall");
  wall->SetTag("collisionable");
  wall->transform()->SetPosition({0, 4, 40});
  wall->AddComponent<BoxCollider>()->SetSize({40, 8, 1});
  engine.EndBuild();
}

// N arrows gliding over the crowd (aimed above it, so they never hit).
void BM_ArrowsInFlight(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  BuildCrowd(engine);
  Template arrowTemplate = ArrowTemplate();
  for (int i = 0; i < state.range(0); ++i) {
    Vector3 from{static_cast<float>(i % 10) - 5, 2.5f, 0};
    GameObject* go = engine.Instantiate(arrowTemplate, from, Quat::identity);
    auto* arrow = go->GetComponent<Arrow>();
    arrow->config.lifeTime = 1e9f;
    arrow->Init(from + Vector3(0, 0, 0.1f), 0, nullptr);
    arrow->arriveObjective = true;  // past its aim point: it glides instead of flying
    arrow->config.glideSpeed = 0;    // in place, so every frame sweeps the same scene
  }
  engine.StepFrames(3);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("frame step, 40 dummies, items = arrow sweeps");
}
BENCHMARK(BM_ArrowsInFlight)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
