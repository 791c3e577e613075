// The stock-engine comparison, inside a real level: 100 zombies walking in
// from the spawns on the navigation mesh, 20 limp six-joint ragdolls, 50 rays
// and 50 capsule sweeps a frame from the archer, a 40-obstacle village,
// villagers, princess, HUD, animation and render lists (headless). The same
// workload in Godot 3.2: /work/shared/peers/godot3 (run.sh).
// Each repetition builds the level, lets 120 frames pass, then times 600
// frames one by one (the crowd is still walking at the end): median_ms and
// p99_ms. Target on one core: median <= 0.45 ms, p99 <= 0.75 ms.
#include <benchmark/benchmark.h>

#include "bench/support/PeerLevel.h"

namespace {

using namespace wb;

constexpr int kWarmFrames = 120;
constexpr int kTimedFrames = 600;

void BM_PeerFrame(benchmark::State& state) {
  bench::PeerLevel level{bench::PeerWorkload{}};
  level.Warm(kWarmFrames);
  for (auto _ : state) level.Step();
  state.counters["median_ms"] = level.MedianMs();
  state.counters["p99_ms"] = level.PercentileMs(0.99);
  state.counters["walking"] = level.walking();
  state.counters["inCrowd"] = level.agentsInCrowd();
  state.counters["obstacles"] = level.fieldObstacles();
  state.counters["rayHits"] = static_cast<double>(level.queries().rayHits) / static_cast<double>(state.iterations());
  state.counters["sweepHits"] = static_cast<double>(level.queries().sweepHits) / static_cast<double>(state.iterations());
  state.SetLabel("100 walking, 20 limp ragdolls, 50 rays + 50 sweeps, 40 obstacles");
}
BENCHMARK(BM_PeerFrame)->Iterations(kTimedFrames)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace
