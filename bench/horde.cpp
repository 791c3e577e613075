// How a frame grows with the crowd: the peer workload (bench peer_frame) with
// 25 to 400 zombies walking in at once and 0, 20 or 50 limp ragdolls; the
// 50 rays and 50 sweeps a frame stay. Reports median_ms and p99_ms over 480
// timed frames after 60 warm ones, and us_per_zombie (median over the count).
// Targets on one core: 400 walking with 20 ragdolls median <= 2 ms; growth
// flat from 25 to 400 (no step above 6 us per zombie).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/PeerLevel.h"
#include "platform/WorkerPool.h"

namespace {

using namespace wb;

constexpr int kWarmFrames = 60;
constexpr int kTimedFrames = 480;

void BM_Horde(benchmark::State& state) {
  bench::PeerWorkload w;
  w.zombies = static_cast<int>(state.range(0));
  w.ragdolls = static_cast<int>(state.range(1));
  bench::PeerLevel level(w);
  level.Warm(kWarmFrames);
  for (auto _ : state) level.Step();
  const double median = level.MedianMs();
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = level.PercentileMs(0.99);
  state.counters["us_per_zombie"] = 1000.0 * median / static_cast<double>(w.zombies);
  state.counters["walking"] = level.walking();
  state.counters["inCrowd"] = level.agentsInCrowd();
}
BENCHMARK(BM_Horde)
    ->ArgNames({"zombies", "ragdolls"})
    ->ArgsProduct({{25, 50, 100, 200, 400}, {0, 20, 50}})
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMicrosecond);

// The largest horde with the frame's independent work spread over threads
// (target with 4: median <= 1 ms); pin it to as many cores (taskset -c 4-7).
void BM_HordeThreads(benchmark::State& state) {
  bench::PeerWorkload w;
  w.zombies = 400;
  w.ragdolls = 20;
  w.threads = static_cast<int>(state.range(0));
  bench::PeerLevel level(w);
  level.Warm(kWarmFrames);
  const std::uint64_t before = level.engine().workers().jobsByWorkers();
  for (auto _ : state) level.Step();
  state.counters["median_ms"] = level.MedianMs();
  state.counters["p99_ms"] = level.PercentileMs(0.99);
  state.counters["walking"] = level.walking();
  // Jobs a frame the workers took (the rest ran on the frame's own thread).
  state.counters["workerJobs"] =
      static_cast<double>(level.engine().workers().jobsByWorkers() - before) / static_cast<double>(kTimedFrames);
}
BENCHMARK(BM_HordeThreads)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
