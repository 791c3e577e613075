// Cost of one frame step of the heaviest archery level with its people: the
// villagers running and dodging, the maids held in their houses, the princess
// and the head-up display, with every zombie released and at work and 20
// arrows in flight.
#include <benchmark/benchmark.h>

#include "characters/Obstacle.h"
#include "characters/PeasantController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "player/Arrow.h"
#include "scenes/LevelScene.h"
#include "scenes/PlayerTemplates.h"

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
  // Arrows gliding in place above the field: each sweeps the crowd's space every frame.
  Template arrowTemplate = ArrowTemplate();
  for (int i = 0; i < 20; ++i) {
    Vector3 from{static_cast<float>(i % 10) * 4 - 18, 3.5f, 20 + static_cast<float>(i / 10) * 15};
    auto* arrow = engine.Instantiate(arrowTemplate, from, Quat::identity)->GetComponent<Arrow>();
    arrow->config.lifeTime = 1e9f;
    arrow->Init(from + Vector3(0, 0, 0.1f), 0, nullptr);
    arrow->arriveObjective = true;
    arrow->config.glideSpeed = 0;
  }
  engine.StepFrames(3);
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  state.counters["villagers"] = static_cast<double>(engine.FindObjectsOfType<PeasantController>().size());
  state.counters["released"] = static_cast<double>(level->zombieIndex);
  state.SetLabel("frame step, 100 zombies, villagers, princess, HUD, 20 arrows");
}
BENCHMARK(BM_HeaviestLevelWithPeopleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
