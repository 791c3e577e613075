// Cost of the heaviest archery level: building the scene (village, navigation
// mesh, a pool of 100 zombies), and one frame step once every zombie has been
// released and stands working at the obstacles.
#include <benchmark/benchmark.h>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"

namespace {

using namespace wb;

constexpr const char* kHeaviest = "Level_18";

void BM_LoadHeaviestLevel(benchmark::State& state) {
  Log::Configure({}, "warn");
  // One engine for the run, as in the game: the synthesised sounds, the font
  // atlas and the UI pictures are made once and shared by every scene.
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().Register("Empty", [] {});
  engine.scenes().LoadSceneImmediately(kHeaviest);
  engine.StepFrames(1);
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadSceneImmediately("Empty");
    engine.StepFrames(1);
    state.ResumeTiming();
    engine.scenes().LoadSceneImmediately(kHeaviest);
    engine.StepFrames(1);  // set-up: the pool, the first navigation build
    benchmark::DoNotOptimize(LevelManager::instance->zombiePool.size());
  }
  state.SetLabel("scene build + first frame (pool of 100, navigation mesh)");
}
BENCHMARK(BM_LoadHeaviestLevel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HeaviestLevelFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(kHeaviest);
  engine.StepFrames(1);
  LevelManager* level = LevelManager::instance;
  level->CloseWindow();
  // Everyone out at once, near the obstacles, which hold for the whole run.
  level->zombieSpawnRate = level->minSpawnRate = 1;
  level->res = 0;
  for (SpawnPoint& p : level->spawnPoints) p.position.z = 40;
  for (Obstacle* o : engine.FindObjectsOfType<Obstacle>()) o->health = o->actualHealth = o->maxHealth = 1e9f;
  engine.StepFrames(60 * 40);
  int working = 0;
  for (const auto& z : level->totalZombies)
    if (auto* zc = z->GetComponent<ZombieController>(); zc && zc->isHitting) ++working;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["released"] = static_cast<double>(level->zombieIndex);
  state.counters["hitting"] = working;
  state.SetLabel("frame step, 100 zombies released");
}
BENCHMARK(BM_HeaviestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
