// Cost of the heaviest archery level: building the scene (village, navigation
// mesh, a pool of 100 zombies, its villagers, princess and HUD), and one frame
// step once every zombie has been released and stands working at the
// obstacles, with none or 20 arrows in flight.
#include <benchmark/benchmark.h>

#include "bench/support/HeaviestLevel.h"
#include "characters/PeasantController.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "player/Arrow.h"
#include "scenes/PlayerTemplates.h"

namespace {

using namespace wb;

using bench::kHeaviestLevel;

void BM_LoadHeaviestLevel(benchmark::State& state) {
  Log::Configure({}, "warn");
  // One engine for the run, as in the game: the synthesised sounds, the font
  // atlas and the UI pictures are made once and shared by every scene.
  Engine engine;
  bench::LoadLevel(engine);
  engine.scenes().Register("Empty", [] {});
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadSceneImmediately("Empty");
    engine.StepFrames(1);
    state.ResumeTiming();
    engine.scenes().LoadSceneImmediately(kHeaviestLevel);
    engine.StepFrames(1);  // set-up: the pool, the first navigation build
    benchmark::DoNotOptimize(LevelManager::instance->zombiePool.size());
  }
  state.SetLabel("scene build + first frame (pool of 100, navigation mesh)");
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeaviestLevelFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  LevelManager* level = bench::CrowdedHeaviestLevel(engine);
  // Arrows gliding in place above the field: each sweeps the crowd's space every frame.
  Template arrowTemplate = ArrowTemplate();
  for (int i = 0; i < state.range(0); ++i) {
    Vector3 from{static_cast<float>(i % 10) * 4 - 18, 3.5f, 20 + static_cast<float>(i / 10) * 15};
    auto* arrow = engine.Instantiate(arrowTemplate, from, Quat::identity)->GetComponent<Arrow>();
    arrow->config.lifeTime = 1e9f;
    arrow->Init(from + Vector3(0, 0, 0.1f), 0, nullptr);
    arrow->arriveObjective = true;
    arrow->config.glideSpeed = 0;
  }
  engine.StepFrames(3);
  int working = 0;
  for (const auto& z : level->totalZombies)
    if (auto* zc = z->GetComponent<ZombieController>(); zc && zc->isHitting) ++working;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["released"] = static_cast<double>(level->zombieIndex);
  state.counters["hitting"] = working;
  state.counters["villagers"] = static_cast<double>(engine.FindObjectsOfType<PeasantController>().size());
  state.SetLabel("frame step, 100 zombies, villagers, princess, HUD; arg = arrows in flight");
}
BENCHMARK(BM_HeaviestLevelFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
