#pragma once
// The game's tables read from assets/: the level table (levels.json), the
// power-up table (powerups.json) and the load-screen pages (loadscreens.json).
// A missing or bad file logs one line and gives built-in minimal defaults.
#include <filesystem>
#include <vector>

#include "profile/ProfileRecords.h"

namespace wb {

struct GameData {
  std::vector<Levelclass> levels;
  std::vector<PowerUps_Manager> powerUps;
  std::vector<LoadScreenData> loadScreens;

  // $WALLBOW_ASSETS when set, else the folder the build was made with (AssetsDir).
  static std::filesystem::path AssetsDir();
  // All three tables from `dir` (default: AssetsDir()).
  static GameData Load(const std::filesystem::path& dir = AssetsDir());

  static std::vector<Levelclass> LoadLevels(const std::filesystem::path& file);
  static std::vector<PowerUps_Manager> LoadPowerUps(const std::filesystem::path& file);
  static std::vector<LoadScreenData> LoadLoadScreens(const std::filesystem::path& file);

  // What the game falls back to without its files: 18 plain levels, the six
  // power-ups with their base prices, no load-screen pages.
  static std::vector<Levelclass> DefaultLevels();
  static std::vector<PowerUps_Manager> DefaultPowerUps();

  static constexpr int kNormalLevels = 18;
  static constexpr int kPowerUps = 6;
  // Limits of the files: a list longer than these, or a file over
  // kMaxFileBytes, refuses the file (one log line, the built-in defaults); a
  // price or time out of range is clamped with one log line.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  static constexpr std::size_t kMaxLevels = 200, kMaxPowerUps = 16, kMaxLoadScreens = 200;
  static constexpr int kMaxPrice = 1'000'000;   // gold, 0..
  static constexpr float kMaxTimeLife = 600;    // seconds (arrows for the ammunition), 0..
};

}  // namespace wb
