// The heaviest archery level with power-ups at work: one frame step with its
// 100 zombies out and lifted by gravity, and the count of heap allocations in
// an idle frame (nobody released) after the power-up window has been opened
// and closed (it must be 0).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "characters/Obstacle.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace wb;

constexpr const char* kHeaviest = "Level_18";

// Level_18 with every zombie out near the obstacles, which hold.
LevelManager* Crowded(Engine& engine) {
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(kHeaviest);
  engine.StepFrames(1);
  LevelManager* level = LevelManager::instance;
  level->CloseWindow();
  level->zombieSpawnRate = level->minSpawnRate = 1;
  level->res = 0;
  for (SpawnPoint& p : level->spawnPoints) p.position.z = 40;
  for (Obstacle* o : engine.FindObjectsOfType<Obstacle>()) o->health = o->actualHealth = o->maxHealth = 1e9f;
  engine.StepFrames(60 * 40);
  return level;
}

// Opens the window, lets it pause the level, and closes it as its exit does.
void OpenAndClose(Engine& engine, PowerUps& manager) {
  manager.OpenWindow();
  engine.StepFrames(90);
  manager.CloseWindos();
  manager.CloseFinally();
  engine.StepFrames(30);
}

void BM_GravityFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  LevelManager* level = Crowded(engine);
  PowerUps* manager = PowerUps::instance;
  Game_Manager::instance->powerUps[PowerUps::kGravity].amount = 1;
  Game_Manager::instance->powerUps[PowerUps::kGravity].timeLife = 1e9f;  // afloat for the whole run
  manager->Gravity();
  engine.StepFrames(60);
  int floating = 0;
  for (const auto& z : level->totalZombies)
    if (auto* zc = z->GetComponent<ZombieController>(); zc && zc->isFloating) ++floating;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["floating"] = floating;
  state.SetLabel("frame step, 100 zombies afloat under gravity");
}
BENCHMARK(BM_GravityFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameAfterTheWindow(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(kHeaviest);
  engine.StepFrames(1);
  // Idle: the start shop closed and nobody released.
  LevelManager::instance->CloseWindow();
  LevelManager::instance->zombieSpawnRate = LevelManager::instance->minSpawnRate = 1e9f;
  engine.StepFrames(600);
  PowerUps* manager = PowerUps::instance;
  // Arg 1: opened and closed twice (pools and caches settle on the first); 0: never, to compare.
  for (int i = 0; i < 2 * state.range(0); ++i) OpenAndClose(engine, *manager);
  engine.StepFrames(120);
  long allocations = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const long before = g_allocations.load();
    engine.Step(1.0f / 60.0f);
    allocations += g_allocations.load() - before;
    ++frames;
  }
  state.counters["allocsPerFrame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.SetLabel("frame step after the power-up window opened and closed");
}
BENCHMARK(BM_IdleFrameAfterTheWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
