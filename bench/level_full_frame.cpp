// Cost of one frame step of the heaviest archery level with its people: the
// villagers running and dodging, the maids held in their houses, the princess
// and the head-up display, with every zombie released and at work.
#include <benchmark/benchmark.h>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/LevelScene.h"

namespace {

using namespace wb;

void BM_HeaviestLevelWithPeopleFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  engine.scenes().Register("Level_18", [] { BuildLevelScene(18); });
  engine.scenes().LoadSceneImmediately("Level_18");
  engine.StepFrames(1);
  LevelManager* level = LevelManager::instance;
  level->CloseWindow();
  level->zombieSpawnRate = level->minSpawnRate = 1;
  level->res = 0;
  for (SpawnPoint& p : level->spawnPoints) p.position.z = 40;
  for (Obstacle* o : engine.FindObjectsOfType<Obstacle>()) o->health = o->actualHealth = o->maxHealth = 1e9f;
  engine.StepFrames(60 * 20);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["villagers"] = static_cast<double>(engine.FindObjectsOfType<PeasantController>().size());
  state.counters["released"] = static_cast<double>(level->zombieIndex);
  state.SetLabel("frame step, 100 zombies, villagers, princess and HUD");
}
BENCHMARK(BM_HeaviestLevelWithPeopleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
