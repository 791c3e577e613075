// The frame-rate cap held by the game's own pacer on the real clock: 300
// frames of Level_1 stepped headless (the work of a frame without its
// drawing, so the software renderer of this machine does not hide the cap),
// each frame then waiting as a window run does. Counters: the rate reached
// and its distance from the cap in percent.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"

namespace {

using namespace wb;

void BM_FrameCap(benchmark::State& state) {
  Log::Configure({}, "warn");
  const int cap = static_cast<int>(state.range(0));
  constexpr int kFrames = 300;
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately("Level_1");
  engine.StepFrames(2);
  double fps = 0;
  for (auto _ : state) {
    FramePacer pacer;
    pacer.SetCap(cap);
    auto last = FramePacer::Clock::now();
    const auto start = last;
    for (int f = 0; f < kFrames; ++f) {
      const auto now = FramePacer::Clock::now();
      engine.Step(std::chrono::duration<float>(now - last).count());
      last = now;
      pacer.Wait();
    }
    fps = kFrames / std::chrono::duration<double>(FramePacer::Clock::now() - start).count();
  }
  state.counters["fps"] = fps;
  state.counters["off_pct"] = 100 * std::abs(fps - cap) / cap;
}
BENCHMARK(BM_FrameCap)->Arg(30)->Arg(60)->Arg(120)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
