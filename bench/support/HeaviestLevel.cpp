/*
 * Loads a level scene and runs its first frame, or goes on from there to a crowd at work by
 * closing the shop, speeding up releases and stepping 2400 frames.
 */
#include "bench/support/HeaviestLevel.h"

#include "characters/Obstacle.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "scenes/GameScenes.h"

namespace wb::bench {

namespace {
constexpr float kReleaseAt = 40;  // m out: the crowd reaches the obstacles soon
constexpr int kSettleFrames = 60 * 40;
}  // namespace

LevelManager* LoadLevel(Engine& engine, std::string_view scene) {
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(scene);
  engine.StepFrames(1);
  return LevelManager::instance;
}

LevelManager* CrowdedHeaviestLevel(Engine& engine) {
  LevelManager* level = LoadLevel(engine);
  level->CloseWindow();
  level->zombieSpawnRate = level->minSpawnRate = 1;
  level->res = 0;
  for (SpawnPoint& p : level->spawnPoints) p.position.z = kReleaseAt;
  // Set before the settling frames, so that no obstacle falls to the crowd while it gathers.
  for (Obstacle* o : engine.FindObjectsOfType<Obstacle>()) o->health = o->actualHealth = o->maxHealth = 1e9f;
  engine.StepFrames(kSettleFrames);
  return level;
}

}  // namespace wb::bench
