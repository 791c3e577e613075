// Navmesh build of a village: a 120 x 120 ground with 40 houses, sheds and
// wells carved out of it, at the default build settings.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using namespace wb;

// 40 obstacles on a jittered 8 x 5 grid: boxes of 3-8 units, some turned, and
// every fifth a round well.
void BuildVillage(Engine& engine) {
  GameObject* ground = engine.CreateObject("ground");
  auto* floor = ground->AddComponent<NavWalkable>();
  floor->shape = NavWalkable::Shape::Plane;
  floor->size = Vector3(120, 0, 120);
  RandomGenerator& rng = engine.random();
  for (int i = 0; i < 40; ++i) {
    const float x = -49 + (i % 8) * 14 + rng.Range(-2.0f, 2.0f);
    const float z = -44 + (i / 8) * 22 + rng.Range(-3.0f, 3.0f);
    GameObject* go = engine.CreateObject("house");
    go->transform()->SetPosition(Vector3(x, 1.5f, z));
    go->transform()->SetEulerAngles(Vector3(0, i % 3 == 0 ? rng.Range(0.0f, 90.0f) : 0.0f, 0));
    auto* o = go->AddComponent<NavObstacle>();
    if (i % 5 == 4) {
      o->shape = NavObstacle::Shape::Cylinder;
      o->radius = rng.Range(1.0f, 2.0f);
      o->height = 3;
    } else {
      o->size = Vector3(rng.Range(3.0f, 8.0f), 3, rng.Range(3.0f, 8.0f));
    }
  }
}

void BM_BuildVillageNavMesh(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine(EngineConfig{});
  BuildVillage(engine);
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
