#include "profile/GameData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace wb {

namespace {

// The `key` array of the file's JSON object; false (after one log line) otherwise.
bool ReadArray(const std::filesystem::path& file, const char* key, Json& out) {
  std::ifstream in(file);
  if (!in) {
    Log::Error("game data {} is missing; using built-in defaults", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json j;
  std::string error;
  if (!JsonText::Parse(text.str(), j, &error)) {
    Log::Error("game data {} is not valid JSON ({}); using built-in defaults", file.string(), error);
    return false;
  }
  auto it = j.is_object() ? j.find(key) : j.end();
  if (!j.is_object() || it == j.end() || !it->is_array() || it->empty()) {
    Log::Error("game data {} has no \"{}\" list; using built-in defaults", file.string(), key);
    return false;
  }
  out = std::move(*it);
  return true;
}

template <class T>
void Field(const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it != j.end() && !it->is_null()) out = it->get<T>();
}

Levelclass LevelFrom(const Json& j) {
  Levelclass l;
  Field(j, "name", l.name);
  Field(j, "nombre", l.nombre);
  Field(j, "LevelName", l.LevelName);
  Field(j, "isMinigame", l.isMinigame);
  return l;
}

PowerUps_Manager PowerUpFrom(const Json& j) {
  PowerUps_Manager p;
  Field(j, "name", p.name);
  Field(j, "nombre", p.nombre);
  Field(j, "description", p.description);
  Field(j, "descripcion", p.descripcion);
  Field(j, "price", p.price);
  Field(j, "timeLife", p.timeLife);
  return p;
}

LoadScreenData LoadScreenFrom(const Json& j) {
  LoadScreenData d;
  Field(j, "sceneName", d.sceneName);
  Field(j, "name", d.name);
  Field(j, "nombre", d.nombre);
  Field(j, "levelIfNeeded", d.levelIfNeeded);
  Field(j, "nombreSiNecesario", d.nombreSiNecesario);
  Field(j, "description", d.description);
  Field(j, "descripcion", d.descripcion);
  return d;
}

// Every element read with `from`; any shape error rejects the whole file.
template <class T, class F>
bool ReadAll(const std::filesystem::path& file, const char* key, F from, std::vector<T>& out) {
  Json list;
  if (!ReadArray(file, key, list)) return false;
  try {
    std::vector<T> read;
    for (const Json& e : list) {
      if (!e.is_object()) throw std::invalid_argument("an entry is not an object");
      read.push_back(from(e));
    }
    out = std::move(read);
    return true;
  } catch (const std::exception& e) {
    Log::Error("game data {} has a bad entry ({}); using built-in defaults", file.string(), e.what());
    return false;
  }
}

}  // namespace

std::filesystem::path GameData::AssetsDir() {
  if (const char* env = std::getenv("WALLBOW_ASSETS"); env && *env) return env;
  return WALLBOW_ASSETS_DIR;
}

GameData GameData::Load(const std::filesystem::path& dir) {
  GameData data;
  data.levels = LoadLevels(dir / "levels.json");
  data.powerUps = LoadPowerUps(dir / "powerups.json");
  data.loadScreens = LoadLoadScreens(dir / "loadscreens.json");
  return data;
}

std::vector<Levelclass> GameData::LoadLevels(const std::filesystem::path& file) {
  std::vector<Levelclass> levels;
  if (!ReadAll(file, "levels", LevelFrom, levels)) return DefaultLevels();
  return levels;
}

std::vector<PowerUps_Manager> GameData::LoadPowerUps(const std::filesystem::path& file) {
  std::vector<PowerUps_Manager> powerUps;
  // Every user indexes the table 0..5, so a short table is as bad as none.
  if (!ReadAll(file, "powerUps", PowerUpFrom, powerUps)) return DefaultPowerUps();
  if (powerUps.size() < kPowerUps) {
    Log::Error("game data {} lists {} power-ups, {} needed; using built-in defaults", file.string(), powerUps.size(),
               kPowerUps);
    return DefaultPowerUps();
  }
  return powerUps;
}

std::vector<LoadScreenData> GameData::LoadLoadScreens(const std::filesystem::path& file) {
  std::vector<LoadScreenData> pages;
  if (!ReadAll(file, "loadScreens", LoadScreenFrom, pages)) return {};
  return pages;
}

std::vector<Levelclass> GameData::DefaultLevels() {
  std::vector<Levelclass> levels(kNormalLevels);
  for (int i = 0; i < kNormalLevels; ++i) {
    std::string n = std::to_string(i + 1);
    levels[i].name = "Level " + n;
    levels[i].nombre = "Nivel " + n;
    levels[i].LevelName = "Level_" + n;
  }
  return levels;
}

std::vector<PowerUps_Manager> GameData::DefaultPowerUps() {
  struct Row { const char* en; const char* es; int price; };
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
