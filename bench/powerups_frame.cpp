// The heaviest archery level with power-ups at work: one frame step with its
// 100 zombies out and lifted by gravity, walking to the dancer, or under the
// fire of the archer row with the ninja at work; and the count of heap
// allocations in an idle frame (nobody released) after the power-up window
// has been opened and closed (it must be 0).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "bench/support/HeaviestLevel.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "player/ArrowPower.h"
#include "powerups/ArcherPowerUp.h"
#include "powerups/DancerPowerUp.h"
#include "powerups/NinjaPowerUp.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"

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

constexpr float kForever = 1e9f;  // s: the power-up outlasts the run

// Power-up i owned once and used at once, running for the whole run.
void UseForever(PowerUps& manager, int i) {
  PowerUps_Manager& p = Game_Manager::instance->powerUps[static_cast<std::size_t>(i)];
  p.amount = 1;
  p.timeLife = kForever;
  manager.ActivatePowerup(i);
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
  LevelManager* level = bench::CrowdedHeaviestLevel(engine);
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

// The whole crowd on its way to the dancer, who stands far out so that none
// reaches her during the run.
void BM_DancerFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  LevelManager* level = bench::CrowdedHeaviestLevel(engine);
  PowerUps* manager = PowerUps::instance;
  manager->theBeauty->transform()->SetPosition({0, 0, 180});
  UseForever(*manager, PowerUps::kTheBeauty);
  manager->theBeauty->GetComponent<DancerPowerUp>()->timeIndex = kForever;
  engine.StepFrames(60);
  int walking = 0;
  for (const auto& z : level->totalZombies)
    if (auto* zc = z->GetComponent<ZombieController>(); zc && zc->theBeauty && z->activeSelf() && !zc->dead) ++walking;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["walking"] = walking;
  state.SetLabel("frame step, 100 zombies walking to the dancer");
}
BENCHMARK(BM_DancerFrame)->Unit(benchmark::kMicrosecond);

// The archer row shooting into the crowd with the ninja leaping among it: ten
// seconds of play, in which the row and the ninja kill a part of the crowd.
void BM_ArchersAndNinjaFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  LevelManager* level = bench::CrowdedHeaviestLevel(engine);
  PowerUps* manager = PowerUps::instance;
  UseForever(*manager, PowerUps::kArchers);
  UseForever(*manager, PowerUps::kNinja);
  engine.StepFrames(90);  // the row has stood up and drawn
  const int before = level->zombieDead;
  int flying = 0;
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  for (ArrowPower* a : engine.FindObjectsOfType<ArrowPower>()) flying += a->canHit ? 1 : 0;
  state.counters["killed"] = level->zombieDead - before;
  state.counters["archers"] = static_cast<double>(engine.FindObjectsOfType<ArcherPowerUp>().size());
  state.counters["ninjas"] = static_cast<double>(engine.FindObjectsOfType<NinjaPowerUp>().size());
  state.counters["arrowsAtEnd"] = flying;
  state.SetLabel("frame step, 100 zombies under the archers' fire, the ninja at work");
}
BENCHMARK(BM_ArchersAndNinjaFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_IdleFrameAfterTheWindow(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  bench::LoadLevel(engine);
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
