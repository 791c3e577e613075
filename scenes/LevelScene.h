#pragma once
// Every archery level ("Level_N") from its data file assets/levels/level_N.json:
// the castle wall with the player's rig, the village ground and its
// navigation mesh, spawn points at the edges, barricades, the main door in
// front of the princess's place, the houses, the windows and the counters.
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/LevelTemplates.h"

namespace wb {

struct LevelLayout {
  int zombieAmount = 20;
  float zombieSpawnRate = 300;   // frame steps
  float minSpawnRate = 150;
  int zombieToDoor = 10;         // percent
  int stars = 5;
  int maids = 0;                 // villagers held in guarded houses (joins with the villagers)
  float mainDoorHealth = 400;
  int mainDoorSlots = 6;
  std::vector<Vector3> spawns;   // x, z and the facing yaw in y
  std::vector<ObstacleSpec> barricades;
  std::vector<HouseSpec> houses;
};

// The layout in `file`; false (and a log line) when it cannot be read.
bool LoadLevelLayout(const std::filesystem::path& file, LevelLayout& out);
std::filesystem::path LevelLayoutFile(int number);

void BuildLevelScene(int number);
void BuildLevelScene(int number, const LevelLayout& layout);

}  // namespace wb
