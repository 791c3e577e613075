// Cost of one engine frame with many trivial components, and with many
// pending delayed calls and timed routines.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

using namespace wb;

struct Counter : Component {
  int n = 0;
  void Update() override { ++n; }
};

// Supplies both kinds of waiting work: calls and sleeps that stay pending, and a routine that
// resumes every frame.
struct Waiter : Component {
  int fired = 0;
  void Fire() { ++fired; }
  // At 1/60 s a step, a million seconds takes 60 million steps, so the sleepers stay asleep while
  // the frames are timed.
  Routine Sleep() { co_await WaitForSeconds(1e6f); }
  Routine Tick() {
    for (;;) co_await NextFrame();
  }
};

EngineConfig Headless() {
  Log::Configure({}, "warn");
  return EngineConfig{};
}

void BM_Frame10kComponents(benchmark::State& state) {
  Engine engine(Headless());
  for (int o = 0; o < 1000; ++o) {
    GameObject* go = engine.CreateObject("o");
    for (int c = 0; c < 10; ++c) go->AddComponent<Counter>();
  }
  // Two untimed steps keep the components' first-frame work out of the measurement.
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetLabel("10,000 components with an Update");
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

// 1,000 delayed calls and 1,000 routines waiting, 100 routines resuming each frame.
void BM_Frame1kPendingCallsAndRoutines(benchmark::State& state) {
  Engine engine(Headless());
  for (int o = 0; o < 100; ++o) {
    auto* w = engine.CreateObject("w")->AddComponent<Waiter>();
    for (int i = 0; i < 10; ++i) {
      // As far off as the sleeps, so the pending count holds steady and each timed frame carries
      // the same load.
      w->Invoke(&Waiter::Fire, 1e6f);
      w->StartCoroutine(w->Sleep());
    }
    w->StartCoroutine(w->Tick());
  }
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.SetLabel("1,000 invokes + 1,000 sleeping routines + 100 ticking");
}
BENCHMARK(BM_Frame1kPendingCallsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
