/*
 * Turns a level's JSON file into a LevelLayout and works out which file belongs to a level. The
 * from_json functions are found by the JSON library through their argument types, so reading the
 * layout reads its castle, gate, spawn points, barricades and houses through the functions above
 * it. Each one starts from a default-built record, which keeps the default values in the header
 * alone.
 */
#include "scenes/LevelLayout.h"

#include <cctype>
#include <stdexcept>

#include "platform/Json.h"
#include "profile/GameData.h"

namespace wb {

// Every reader below takes each key once, with the default it keeps when
// absent and its range (LevelLayout.h): a number outside it is clamped with
// one log line, a list over its limit refuses the layout.

namespace {
constexpr const char* kWhere = "level layout";
constexpr float kFar = LevelLayout::kMaxCoordinate;
constexpr float kHealth = LevelLayout::kMaxHealth;
// T is deduced from both limits and the fallback together, so all three must have one type: a
// limit written 30 beside a float default does not compile.
template <class T>
T Num(const Json& j, const char* key, T lo, T hi, T fallback) {
  return JsonText::Clamped<T>(j, key, lo, hi, fallback, kWhere);
}
// N is the number of coordinates and has to be given by the caller, as in Point<3>.
template <glm::length_t N>
glm::vec<N, float> Point(const Json& j, const char* key, float lo, float hi, glm::vec<N, float> fallback) {
  return JsonText::ClampedPoint<N>(j, key, lo, hi, fallback, kWhere);
}
}  // namespace

void from_json(const Json& j, CastleSpec& c) {
  // A fresh record supplies the defaults, so whatever c held before the call has no influence on
  // the result.
  const CastleSpec d;
  c.length = Num(j, "length", 10.0f, 200.0f, d.length);
  c.height = Num(j, "height", 1.0f, 30.0f, d.height);
  c.depth = Num(j, "depth", 1.0f, 20.0f, d.depth);
  c.towerHeight = Num(j, "towerHeight", 1.0f, 40.0f, d.towerHeight);
  c.merlons = Num(j, "merlons", 0, 50, d.merlons);
}

void from_json(const Json& j, GateSpec& g) {
  const GateSpec d;
  g.z = Num(j, "z", 2.0f, 100.0f, d.z);
  g.halfWidth = Num(j, "halfWidth", 2.0f, 100.0f, d.halfWidth);
  g.doorHalfWidth = Num(j, "doorHalfWidth", 0.5f, 20.0f, d.doorHalfWidth);
  g.height = Num(j, "height", 0.2f, 10.0f, d.height);
}

// A spawn point is a bare array, not an object with keys, so its length is checked before any
// element is touched: one number or four throws. [5, 80] keeps the default yaw of 180.
void from_json(const Json& j, SpawnSpec& s) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) throw std::invalid_argument("a spawn point is [x, z] or [x, z, yaw]");
  const SpawnSpec d;
  s.x = JsonText::Clamped<float>(j.at(0), "spawn x", -kFar, kFar, kWhere);
  s.z = JsonText::Clamped<float>(j.at(1), "spawn z", -kFar, kFar, kWhere);
  s.yaw = j.size() > 2 ? JsonText::Clamped<float>(j.at(2), "spawn yaw", -360.0f, 360.0f, kWhere) : d.yaw;
}

void from_json(const Json& j, ObstacleSpec& o) {
  const ObstacleSpec d;
  o.position = Point<3>(j, "at", -kFar, kFar, d.position);
  o.yaw = Num(j, "yaw", -360.0f, 360.0f, d.yaw);
  o.size = Point<3>(j, "size", 0.1f, 50.0f, d.size);
  o.health = Num(j, "health", 1.0f, kHealth, d.health);
  o.slots = Num(j, "slots", 1, LevelLayout::kMaxSlots, d.slots);
}

void from_json(const Json& j, HouseSpec& h) {
  const HouseSpec d;
  h.position = Point<3>(j, "at", -kFar, kFar, d.position);
  h.yaw = Num(j, "yaw", -360.0f, 360.0f, d.yaw);
  // A barricade may have no health at all, while the door below needs at least 1.
  h.barricade = Num(j, "barricade", 0.0f, kHealth, d.barricade);
  h.door = Num(j, "door", 1.0f, kHealth, d.door);
  h.guarded = j.value("guarded", d.guarded);
}

void from_json(const Json& j, LevelLayout& l) {
  const LevelLayout d;
  l.zombieAmount = Num(j, "zombieAmount", 1, LevelLayout::kMaxZombies, d.zombieAmount);
  l.zombieSpawnRate = Num(j, "zombieSpawnRate", 10.0f, 3600.0f, d.zombieSpawnRate);
  l.minSpawnRate = Num(j, "minSpawnRate", 10.0f, 3600.0f, d.minSpawnRate);
  l.zombieToDoor = Num(j, "zombieToDoor", 0, 100, d.zombieToDoor);
  l.stars = Num(j, "stars", 1, 5, d.stars);
  l.mainDoorHealth = Num(j, "mainDoorHealth", 1.0f, kHealth, d.mainDoorHealth);
  l.mainDoorSlots = Num(j, "mainDoorSlots", 1, LevelLayout::kMaxSlots, d.mainDoorSlots);
  // A castle that gives only its height still gets the default length, depth, towers and merlons,
  // since its own reader fills the rest.
  l.castle = j.value("castle", d.castle);
  l.gate = j.value("gate", d.gate);
  // Without a "princess" entry an empty object stands in, so the reads below fall back to the
  // defaults with no separate case. The peasants work the same way.
  const Json princess = j.value("princess", Json::object());
  l.princessPlace = Point<3>(princess, "at", -kFar, kFar, d.princessPlace);
  l.people.princessOffsets = Point<3>(princess, "offsets", 0.0f, 50.0f, d.people.princessOffsets);
  const Json peasants = j.value("peasants", Json::object());
  l.people.peasants = Num(peasants, "count", 0, LevelLayout::kMaxPeasants, d.people.peasants);
  l.people.fieldCentre = Point<3>(peasants, "centre", -kFar, kFar, d.people.fieldCentre);
  // Two numbers: the second is the half-size along z, though it lands in the vector's y.
  l.people.fieldHalfSize = Point<2>(peasants, "halfSize", 0.0f, 100.0f, d.people.fieldHalfSize);
  l.spawns = JsonText::List(j, "spawns", LevelLayout::kMaxSpawns, d.spawns);
  l.barricades = JsonText::List(j, "barricades", LevelLayout::kMaxBarricades, d.barricades);
  l.houses = JsonText::List(j, "houses", LevelLayout::kMaxHouses, d.houses);
  // The look is read from the same top-level object, so its keys share one namespace with the keys
  // above.
  l.look = ReadVillageLook(j);
}

bool LoadLevelLayout(const std::filesystem::path& file, LevelLayout& out) {
  return JsonText::ReadFile(file, out, "level layout", "the built-in layout", LevelLayout::kMaxFileBytes);
}

std::filesystem::path LevelLayoutFile(const std::string& sceneName) {
  std::string file = sceneName;
  // The cast to unsigned char matters: tolower is undefined for a negative char, which a byte
  // outside ASCII can be.
  for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return GameData::AssetsDir() / "levels" / (file + ".json");
}

// Number 3 becomes "Level_3" and then level_3.json in the levels folder.
std::filesystem::path LevelLayoutFile(int number) { return LevelLayoutFile("Level_" + std::to_string(number)); }

}  // namespace wb
