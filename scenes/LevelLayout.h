#pragma once
// One archery level as data (assets/levels/level_N.json): its numbers, the
// castle, the courtyard fence with the main door, the princess's place, the
// free peasants, the spawn points, the barricades and the houses. Every key
// is optional; a missing one keeps the default written here. Each field is
// read in one place (LevelLayout.cpp), where its range is checked: a number
// outside the range written beside it is clamped to the nearer end with one
// log line (the level still plays, and can be won); a list longer than its
// limit, or a file over kMaxFileBytes, refuses the layout (one log line, the
// built-in layout). Ranges of the nested records: coordinates within
// +-kMaxCoordinate, yaws within +-360 degrees; a barricade's size 0.1..50 a
// side, health 1..kMaxHealth, slots 1..kMaxSlots; a house's door health
// 1..kMaxHealth and barricade 0..kMaxHealth.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "scenes/LevelPeople.h"
#include "scenes/LevelTemplates.h"
#include "scenes/VillageLook.h"

namespace wb {

// The wall the archer stands on, with a tower at each end.
struct CastleSpec {
  float length = 40;      // 10..200; along x, centred on the archer
  float height = 6;       // 1..30; the archer stands on top
  float depth = 3;        // 1..20; its front face is at z = 0
  float towerHeight = 9;  // 1..40
  int merlons = 9;        // 0..50; 4 units apart; the one in the middle is left out for the archer
};

// The courtyard fence across the field, its gap closed by the main door. Low
// enough that the archer sees the heads of the zombies behind it.
struct GateSpec {
  float z = 9;                // 2..100; distance from the wall
  float halfWidth = 19;       // 2..100; the fence's ends turn back to the wall here
  float doorHalfWidth = 2.2f; // 0.5..20
  float height = 1.5f;        // 0.2..10
};

// One spawn point; in the file [x, z] or [x, z, yaw].
struct SpawnSpec {
  float x = 0;
  float z = 80;
  float yaw = 180;  // degrees; 180 faces the castle
};

struct LevelLayout {
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  static constexpr int kMaxZombies = 500;  // the shipped levels have 20..100
  static constexpr int kMaxSlots = 12;     // places to attack one obstacle
  static constexpr int kMaxPeasants = 50;
  static constexpr std::size_t kMaxSpawns = 32, kMaxBarricades = 32, kMaxHouses = 32;
  static constexpr float kMaxCoordinate = 500;
  static constexpr float kMaxHealth = 100000;

  int zombieAmount = 20;        // 1..kMaxZombies: 0 or fewer could never be won
  float zombieSpawnRate = 300;  // 10..3600 frame steps
  float minSpawnRate = 150;     // 10..3600 frame steps
  int zombieToDoor = 10;        // 0..100 percent
  int stars = 5;                // 1..5
  float mainDoorHealth = 400;   // 1..kMaxHealth
  int mainDoorSlots = 6;        // 1..kMaxSlots
  CastleSpec castle;
  GateSpec gate;
  // Far enough from the wall that the archer sees (and reaches) every zombie
  // that comes for her while she runs about.
  Vector3 princessPlace{0, 0, 4.5f};
  // The free peasants (0..kMaxPeasants; their field's half-size 0..100) and
  // the princess's running rectangle (half-size 0..50).
  LevelPeopleSpec people;
  std::vector<SpawnSpec> spawns;          // up to kMaxSpawns
  std::vector<ObstacleSpec> barricades;   // up to kMaxBarricades
  std::vector<HouseSpec> houses;          // up to kMaxHouses; a guarded one holds one maid
  VillageLookSpec look;                   // season, time of day, clouds (VillageLook.h)
};

// The layout in `file`; false (out untouched, one log line) when it cannot be used.
bool LoadLevelLayout(const std::filesystem::path& file, LevelLayout& out);
// assets/levels/level_N.json for the scene "Level_N".
std::filesystem::path LevelLayoutFile(const std::string& sceneName);
std::filesystem::path LevelLayoutFile(int number);

}  // namespace wb
