// CPU cost of building and submitting one frame of the showcase village
// (150 villagers, 500 props, houses, trees, particles, labels, HUD) through
// the headless backend, which walks the same lists the GPU backend does:
// culling, batching, instance data, sprite triangles, the UI draw list.
#include <benchmark/benchmark.h>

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

}  // namespace
