// The game's tables as shipped, and what a missing or broken file gives.
#include <fstream>

#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

// Reads the shipped tables through Load's default folder and checks them by position: entries 0 to
// 17 are levels and 18 to 30 minigames, so reordering the file fails even when the total stays 31.
TEST(GameData, ShippedTablesHoldEighteenLevelsThirteenMinigamesAndSixPowerUps) {
  GameData data = GameData::Load();
  ASSERT_EQ(data.levels.size(), 31u);
  for (int i = 0; i < 18; ++i) {
    EXPECT_FALSE(data.levels[i].isMinigame) << i;
    EXPECT_EQ(data.levels[i].LevelName, "Level_" + std::to_string(i + 1));
  }
  for (int i = 18; i < 31; ++i) {
    EXPECT_TRUE(data.levels[i].isMinigame) << i;
    EXPECT_FALSE(data.levels[i].name.empty() || data.levels[i].nombre.empty()) << i;
  }
  const int prices[6] = {1500, 800, 500, 1000, 1800, 1200};
  ASSERT_EQ(data.powerUps.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(data.powerUps[i].price, prices[i]) << i;
    EXPECT_FLOAT_EQ(data.powerUps[i].timeLife, 15) << i;
    EXPECT_FALSE(data.powerUps[i].descripcion.empty()) << i;
  }
  // Every playable entry has its own load-screen page in both languages.
  for (const Levelclass& l : data.levels) {
    // Pages are counted instead of stopping at the first match, so a duplicate page fails just as
    // a missing one does.
    int pages = 0;
    for (const LoadScreenData& p : data.loadScreens) {
      if (p.sceneName != l.LevelName) continue;
      ++pages;
      EXPECT_FALSE(p.name.empty() || p.nombre.empty() || p.description.empty() || p.descripcion.empty()) << l.LevelName;
    }
    EXPECT_EQ(pages, 1) << l.LevelName;
  }
}

// The first folder holds three files broken in different ways, the second does not exist. Both
// must give 18 levels, not the shipped 31, and no load-screen pages.
TEST(GameData, MissingOrBrokenFilesFallBackToBuiltInTables) {
  TempDir dir;
  std::ofstream(dir.path() / "levels.json") << "{ \"levels\": [ {\"name\": ";
  // This one parses, but lists one power-up instead of six; the built-in price of 1800 at index 4
  // shows its table was not used.
  std::ofstream(dir.path() / "powerups.json") << R"({"powerUps": [{"name": "only one"}]})";
  std::ofstream(dir.path() / "loadscreens.json") << R"({"loadScreens": [3, 4]})";
  for (const std::filesystem::path& folder : {dir.path(), dir.path() / "absent"}) {
    GameData data = GameData::Load(folder);
    EXPECT_EQ(data.levels.size(), 18u) << folder;
    EXPECT_EQ(data.levels[17].LevelName, "Level_18");
    EXPECT_EQ(data.powerUps.size(), 6u);
    EXPECT_EQ(data.powerUps[4].price, 1800);
    EXPECT_TRUE(data.loadScreens.empty());
  }
}

}  // namespace
}  // namespace wb::test
