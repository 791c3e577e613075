#include "scenes/LevelLayout.h"

#include <cctype>
#include <stdexcept>

#include "platform/Json.h"
#include "profile/GameData.h"

namespace wb {

// Every reader below takes each key once, with the default it keeps when absent.

void from_json(const Json& j, CastleSpec& c) {
  const CastleSpec d;
  c.length = j.value("length", d.length);
  c.height = j.value("height", d.height);
  c.depth = j.value("depth", d.depth);
  c.towerHeight = j.value("towerHeight", d.towerHeight);
  c.merlons = j.value("merlons", d.merlons);
}

void from_json(const Json& j, GateSpec& g) {
  const GateSpec d;
  g.z = j.value("z", d.z);
  g.halfWidth = j.value("halfWidth", d.halfWidth);
  g.doorHalfWidth = j.value("doorHalfWidth", d.doorHalfWidth);
  g.height = j.value("height", d.height);
}

void from_json(const Json& j, SpawnSpec& s) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw std::invalid_argument("a spawn point is [x, z] or [x, z, yaw]");
  const SpawnSpec d;
  s.x = j.at(0).get<float>();
  s.z = j.at(1).get<float>();
  s.yaw = j.size() > 2 ? j.at(2).get<float>() : d.yaw;
}

void from_json(const Json& j, ObstacleSpec& o) {
  const ObstacleSpec d;
  o.position = j.value("at", d.position);
  o.yaw = j.value("yaw", d.yaw);
  o.size = j.value("size", d.size);
  o.health = j.value("health", d.health);
  o.slots = j.value("slots", d.slots);
}

void from_json(const Json& j, HouseSpec& h) {
  const HouseSpec d;
  h.position = j.value("at", d.position);
  h.yaw = j.value("yaw", d.yaw);
  h.barricade = j.value("barricade", d.barricade);
  h.door = j.value("door", d.door);
  h.guarded = j.value("guarded", d.guarded);
}

void from_json(const Json& j, LevelLayout& l) {
  const LevelLayout d;
  l.zombieAmount = j.value("zombieAmount", d.zombieAmount);
  l.zombieSpawnRate = j.value("zombieSpawnRate", d.zombieSpawnRate);
  l.minSpawnRate = j.value("minSpawnRate", d.minSpawnRate);
  l.zombieToDoor = j.value("zombieToDoor", d.zombieToDoor);
  l.stars = j.value("stars", d.stars);
  l.mainDoorHealth = j.value("mainDoorHealth", d.mainDoorHealth);
  l.mainDoorSlots = j.value("mainDoorSlots", d.mainDoorSlots);
  l.castle = j.value("castle", d.castle);
  l.gate = j.value("gate", d.gate);
  const Json princess = j.value("princess", Json::object());
  l.princessPlace = princess.value("at", d.princessPlace);
  l.people.princessOffsets = princess.value("offsets", d.people.princessOffsets);
  const Json peasants = j.value("peasants", Json::object());
  l.people.peasants = peasants.value("count", d.people.peasants);
  l.people.fieldCentre = peasants.value("centre", d.people.fieldCentre);
  l.people.fieldHalfSize = peasants.value("halfSize", d.people.fieldHalfSize);
  l.spawns = j.value("spawns", d.spawns);
  l.barricades = j.value("barricades", d.barricades);
  l.houses = j.value("houses", d.houses);
}

bool LoadLevelLayout(const std::filesystem::path& file, LevelLayout& out) {
  return JsonText::ReadFile(file, out, "level layout", "the built-in layout");
}

std::filesystem::path LevelLayoutFile(const std::string& sceneName) {
  std::string file = sceneName;
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return GameData::AssetsDir() / "levels" / (file + ".json");
}

std::filesystem::path LevelLayoutFile(int number) { return LevelLayoutFile("Level_" + std::to_string(number)); }

}  // namespace wb
