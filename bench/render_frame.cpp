// CPU cost of building and submitting one frame of the showcase village
// (150 villagers, 500 props, houses, trees, particles, labels, HUD) through
// the headless backend, which walks the same lists the GPU backend does:
// culling, batching, instance data, sprite triangles, the UI draw list; and
// the same for archery levels in play.
#include <benchmark/benchmark.h>

#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderWorld.h"
#include "scenes/GameScenes.h"

namespace {

using namespace wb;

struct Village {
  Engine engine;
  RenderWorld* world;
  Village() : engine([] {
    Log::Configure({}, "warn");
    return EngineConfig{};
  }()) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately("Showcase");
    engine.StepFrames(90);  // particles in flight, villagers walking
    world = &RenderWorld::Get();
  }
};

void Report(benchmark::State& state, const RenderStats& s) {
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["batches"] = s.batches;
  state.counters["instances"] = s.instances;
  state.counters["culled"] = s.culled;
  state.counters["particles"] = s.particles;
  state.counters["uiBatches"] = s.uiBatches;
}

// The renderer's share of a frame: what Render() does once the frame's logic has run.
void BM_ShowcaseRenderFrame(benchmark::State& state) {
  Village v;
  for (auto _ : state) v.world->Render();
  Report(state, v.world->stats());
}
BENCHMARK(BM_ShowcaseRenderFrame)->Unit(benchmark::kMicrosecond);

// A whole engine frame of the showcase for context (villagers, particles, UI and render).
void BM_ShowcaseWholeFrame(benchmark::State& state) {
  Village v;
  for (auto _ : state) v.engine.Step(1.0f / 60.0f);
  Report(state, v.world->stats());
}
BENCHMARK(BM_ShowcaseWholeFrame)->Unit(benchmark::kMicrosecond);

// An archery level in play: zombies released and walking, villagers, the
// princess, the HUD with its panels, health bars over the obstacles.
void BM_LevelRenderFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately("Level_" + std::to_string(state.range(0)));
  engine.StepFrames(1);
  LevelManager* level = LevelManager::instance;
  level->CloseWindow();
  level->zombieSpawnRate = level->minSpawnRate = 1;
  engine.StepFrames(60 * 10);
  RenderWorld& world = RenderWorld::Get();
  for (auto _ : state) world.Render();
  Report(state, world.stats());
  state.counters["released"] = static_cast<double>(level->zombieIndex);
}
BENCHMARK(BM_LevelRenderFrame)->Arg(2)->Arg(18)->Unit(benchmark::kMicrosecond);

}  // namespace
