// Navmesh build of a village: a 120 x 120 ground with 40 houses, sheds and
// wells carved out of it, at the default build settings.
#include <benchmark/benchmark.h>

#include "bench/support/BenchVillage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using namespace wb;

void BM_BuildVillageNavMesh(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine(EngineConfig{});
  bench::BuildNavVillage(engine);
  NavigationWorld& world = NavigationWorld::Get();
  NavigationConfig config;  // defaults, but for the partition
  config.build.partition = static_cast<NavMeshBuildSettings::Partition>(state.range(0));
  world.SetConfig(config);
  for (auto _ : state) benchmark::DoNotOptimize(world.Build());
  const NavBuildStats& s = world.lastBuild();
  state.counters["polygons"] = s.polygons;
  state.counters["cells"] = static_cast<double>(s.cellsX) * s.cellsZ;
}
BENCHMARK(BM_BuildVillageNavMesh)
    ->ArgName("partition")  // 1 monotone (the default), 0 watershed
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
