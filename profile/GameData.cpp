/*
 * Turns three JSON files into the level, power-up and load-screen tables. Load calls one loader
 * per table, and each reads its file into a small wrapper struct whose from_json passes the list
 * limit to JsonText. The loaders are independent, so a bad price file does not disturb the levels.
 * A failed read gives the built-in tables, or an empty list for the load screens.
 */
#include "profile/GameData.h"

#include <string>

#include "platform/AssetsDir.h"
#include "platform/Json.h"

namespace wb {

// The files' keys are the records' field names; a missing key keeps the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Levelclass, name, nombre, LevelName, isMinigame)
// Prices and times are bounded (GameData.h): clamped with one log line.
void from_json(const Json& j, PowerUps_Manager& p) {
  // A default record supplies the fallbacks, so they stay declared in one place. The owned amount
  // is not read here; Game_Manager::Load fills it from the settings store.
  const PowerUps_Manager d;
  p.name = j.value("name", d.name);
  p.nombre = j.value("nombre", d.nombre);
  p.description = j.value("description", d.description);
  p.descripcion = j.value("descripcion", d.descripcion);
  p.price = JsonText::Clamped(j, "price", 0, GameData::kMaxPrice, d.price, "power-up table");
  p.timeLife = JsonText::Clamped(j, "timeLife", 0.0f, GameData::kMaxTimeLife, d.timeLife, "power-up table");
}
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LoadScreenData, sceneName, name, nombre, levelIfNeeded,
                                                nombreSiNecesario, description, descripcion)

namespace {

// The three files, each one list under its own key.
// A list longer than its limit refuses the file.
struct LevelFile {
  std::vector<Levelclass> levels;
};
struct PowerUpFile {
  std::vector<PowerUps_Manager> powerUps;
};
struct LoadScreenFile {
  std::vector<LoadScreenData> loadScreens;
};
// The JSON library finds these overloads by argument-dependent lookup, so they must stay in the
// same namespace as their structs.
void from_json(const Json& j, LevelFile& f) { f.levels = JsonText::List(j, "levels", GameData::kMaxLevels, f.levels); }
void from_json(const Json& j, PowerUpFile& f) {
  f.powerUps = JsonText::List(j, "powerUps", GameData::kMaxPowerUps, f.powerUps);
}
void from_json(const Json& j, LoadScreenFile& f) {
  f.loadScreens = JsonText::List(j, "loadScreens", GameData::kMaxLoadScreens, f.loadScreens);
}

}  // namespace

std::filesystem::path GameData::AssetsDir() { return wb::AssetsDir(); }

GameData GameData::Load(const std::filesystem::path& dir) {
  GameData data;
  data.levels = LoadLevels(dir / "levels.json");
  data.powerUps = LoadPowerUps(dir / "powerups.json");
  data.loadScreens = LoadLoadScreens(dir / "loadscreens.json");
  return data;
}

std::vector<Levelclass> GameData::LoadLevels(const std::filesystem::path& file) {
  LevelFile read;
  if (!JsonText::ReadFile(file, read, "level table", "the built-in defaults", kMaxFileBytes)) return DefaultLevels();
  // A file that parses but lists nothing also gives the defaults, so the returned table has at
  // least one level.
  if (read.levels.empty()) {
    JsonText::LogUnread(file, "level table", "no \"levels\" listed");
    return DefaultLevels();
  }
  return read.levels;
}

std::vector<PowerUps_Manager> GameData::LoadPowerUps(const std::filesystem::path& file) {
  PowerUpFile read;
  if (!JsonText::ReadFile(file, read, "power-up table", "the built-in defaults", kMaxFileBytes)) return DefaultPowerUps();
  // Every user indexes the table 0..5, so a short table is as bad as none.
  if (read.powerUps.size() < kPowerUps) {
    JsonText::LogUnread(file, "power-up table",
                        std::to_string(read.powerUps.size()) + " power-ups listed, " + std::to_string(kPowerUps) + " needed");
    return DefaultPowerUps();
  }
  // Six to sixteen entries can get here; those past index 5 are kept.
  return read.powerUps;
}

std::vector<LoadScreenData> GameData::LoadLoadScreens(const std::filesystem::path& file) {
  LoadScreenFile read;
  // Having no pages is a valid result, so the count is not checked as it is for the other two
  // tables.
  if (!JsonText::ReadFile(file, read, "load-screen pages", "the built-in defaults", kMaxFileBytes)) return {};
  return read.loadScreens;
}

std::vector<Levelclass> GameData::DefaultLevels() {
  std::vector<Levelclass> levels(kNormalLevels);
  for (int i = 0; i < kNormalLevels; ++i) {
    // Names count from 1 but the index counts from 0: levels[0] has the LevelName "Level_1", while
    // Game_Manager stores its progress under keys starting with "Level_0".
    std::string n = std::to_string(i + 1);
    levels[i].name = "Level " + n;
    levels[i].nombre = "Nivel " + n;
    levels[i].LevelName = "Level_" + n;
  }
  return levels;
}

std::vector<PowerUps_Manager> GameData::DefaultPowerUps() {
  struct Row { const char* en; const char* es; int price; };
  // Rows are found by position, so their order must match PowerUps::Index.
  static constexpr Row kRows[kPowerUps] = {{"Ninja", "Ninja", 1500},     {"Explosive arrow", "Flecha explosiva", 800},
                                           {"Ammo", "Munición", 500},    {"Gravity", "Gravedad", 1000},
                                           {"Dancer", "Bailarina", 1800}, {"Archers", "Arqueros", 1200}};
  std::vector<PowerUps_Manager> powerUps(kPowerUps);
  for (int i = 0; i < kPowerUps; ++i) {
    powerUps[i].name = kRows[i].en;
    powerUps[i].nombre = kRows[i].es;
    powerUps[i].price = kRows[i].price;
  }
  return powerUps;
}

}  // namespace wb
