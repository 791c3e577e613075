#pragma once
// One archery level as data (assets/levels/level_N.json): its numbers, the
// castle, the courtyard fence with the main door, the princess's place, the
// free peasants, the spawn points, the barricades and the houses. Every key
// is optional; a missing one keeps the default written here. Each field is
// read in one place (LevelLayout.cpp), where its range is checked.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "scenes/LevelPeople.h"
#include "scenes/LevelTemplates.h"

namespace wb {

// The wall the archer stands on, with a tower at each end.
struct CastleSpec {
  float length = 40;      // along x, centred on the archer
  float height = 6;       // the archer stands on top
  float depth = 3;        // its front face is at z = 0
  float towerHeight = 9;
  int merlons = 9;        // 4 units apart; the one in the middle is left out for the archer
};

// The courtyard fence across the field, its gap closed by the main door. Low
// enough that the archer sees the heads of the zombies behind it.
struct GateSpec {
  float z = 9;                // distance from the wall
  float halfWidth = 19;       // the fence's ends turn back to the wall here
  float doorHalfWidth = 2.2f;
  float height = 1.5f;
};

// One spawn point; in the file [x, z] or [x, z, yaw].
struct SpawnSpec {
  float x = 0;
  float z = 80;
  float yaw = 180;  // degrees; 180 faces the castle
};

struct LevelLayout {
  int zombieAmount = 20;
  float zombieSpawnRate = 300;  // frame steps
  float minSpawnRate = 150;
  int zombieToDoor = 10;        // percent
  int stars = 5;
  float mainDoorHealth = 400;
  int mainDoorSlots = 6;
  CastleSpec castle;
  GateSpec gate;
  // Far enough from the wall that the archer sees (and reaches) every zombie
  // that comes for her while she runs about.
  Vector3 princessPlace{0, 0, 4.5f};
  LevelPeopleSpec people;  // the free peasants and the princess's running rectangle
  std::vector<SpawnSpec> spawns;
  std::vector<ObstacleSpec> barricades;
  std::vector<HouseSpec> houses;  // a guarded one holds one maid
};

// The layout in `file`; false (out untouched, one log line) when it cannot be used.
bool LoadLevelLayout(const std::filesystem::path& file, LevelLayout& out);
// assets/levels/level_N.json for the scene "Level_N".
std::filesystem::path LevelLayoutFile(const std::string& sceneName);
std::filesystem::path LevelLayoutFile(int number);

}  // namespace wb
