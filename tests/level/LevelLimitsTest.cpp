// Counts and sizes read from the level files and the game tables stay within
// their stated ranges: a number out of range is clamped with one log line, a
// list over its limit refuses the file, so no file makes a level that takes
// minutes to build or can never be won.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "level/LevelManager.h"
#include "profile/GameData.h"
#include "scenes/LevelLayout.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class LogLines {
 public:
  LogLines() { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogLines() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  // Counts lines, not occurrences: a line holding the text twice still adds one.
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : sink_->last_formatted()) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

// The temporary stream closes the file before the path is returned, so the result can go straight
// to a loader. A file already there under that name is replaced.
std::filesystem::path Write(const TempDir& dir, const std::string& name, const std::string& text) {
  std::ofstream(dir.path() / name) << text;
  return dir.path() / name;
}

// Joins count copies of an entry into a JSON array, with a comma before each but the first. A
// count of 0 gives an empty array.
std::string Many(const std::string& entry, int count) {
  std::string list = "[";
  for (int i = 0; i < count; ++i) list += (i ? "," : "") + entry;
  return list + "]";
}

TEST(LevelLimits, AZombieCountOutOfRangeIsClampedWithOneLine) {
  struct Case {
    const char* amount;
    int read;
  };
  // Zero and -5 rise to 1, the two large amounts fall to the maximum, and 64 passes unchanged
  // without a log line. 1e30 does not fit an int and converting it would be undefined, so the
  // clamp has to come before the conversion.
  for (Case c : {Case{"0", 1}, Case{"-5", 1}, Case{"1e30", LevelLayout::kMaxZombies},
                 Case{"100000", LevelLayout::kMaxZombies}, Case{"64", 64}}) {
    TempDir dir;
    LogLines log;
    LevelLayout l;
    ASSERT_TRUE(LoadLevelLayout(Write(dir, "l.json", std::string(R"({"zombieAmount": )") + c.amount + "}"), l))
        << c.amount;
    EXPECT_EQ(l.zombieAmount, c.read) << c.amount;
    EXPECT_EQ(log.Count("zombieAmount is"), c.read == 64 ? 0 : 1) << c.amount;
  }
}

TEST(LevelLimits, EveryOtherNumberIsClampedToItsRange) {
  TempDir dir;
  LogLines log;
  LevelLayout l;
  // The 21 expected lines are six for the plain numbers, three for the peasants, one for the
  // princess, two for the castle, three for the spawn, four for the barricade and two for the
  // house. Numbers inside an array count one by one: the barricade size [0, 1e9, 1] logs two
  // lines, as its last number is in range.
  ASSERT_TRUE(LoadLevelLayout(Write(dir, "l.json", R"({
    "zombieSpawnRate": 0, "minSpawnRate": -1, "zombieToDoor": 400, "stars": 9, "mainDoorHealth": 1e300,
    "mainDoorSlots": 1000000, "peasants": {"count": 1e9, "halfSize": [1e9, -3]},
    "princess": {"at": [1e39, 0, 4]}, "castle": {"merlons": 1e12, "length": 0},
    "spawns": [[1e38, -1e38, 1e5]],
    "barricades": [{"at": [0, 0, 20], "slots": 1000000, "health": -4, "size": [0, 1e9, 1]}],
    "houses": [{"at": [0, 0, 30], "door": 0, "barricade": -1}]
  })"), l));
  EXPECT_EQ(l.zombieSpawnRate, 10);
  EXPECT_EQ(l.minSpawnRate, 10);
  EXPECT_EQ(l.zombieToDoor, 100);
  EXPECT_EQ(l.stars, 5);
  EXPECT_EQ(l.mainDoorHealth, LevelLayout::kMaxHealth);
  EXPECT_EQ(l.mainDoorSlots, LevelLayout::kMaxSlots);
  EXPECT_EQ(l.people.peasants, LevelLayout::kMaxPeasants);
  EXPECT_EQ(l.people.fieldHalfSize, Vector2(100, 0));
  EXPECT_EQ(l.princessPlace.x, LevelLayout::kMaxCoordinate);
  EXPECT_EQ(l.castle.merlons, 50);
  EXPECT_EQ(l.castle.length, 10);
  ASSERT_EQ(l.spawns.size(), 1u);
  EXPECT_EQ(l.spawns[0].x, LevelLayout::kMaxCoordinate);
  EXPECT_EQ(l.spawns[0].z, -LevelLayout::kMaxCoordinate);
  // The yaw is clamped and not wrapped: 1e5 degrees would wrap to 280.
  EXPECT_EQ(l.spawns[0].yaw, 360);
  ASSERT_EQ(l.barricades.size(), 1u);
  EXPECT_EQ(l.barricades[0].slots, LevelLayout::kMaxSlots);
  EXPECT_EQ(l.barricades[0].health, 1);
  EXPECT_EQ(l.barricades[0].size, Vector3(0.1f, 50, 1));
  ASSERT_EQ(l.houses.size(), 1u);
  EXPECT_EQ(l.houses[0].door, 1);
  EXPECT_EQ(l.houses[0].barricade, 0);
  EXPECT_EQ(log.Count("outside"), 21) << "one line for each number out of range";
}

TEST(LevelLimits, AListOverItsLimitOrAHugeFileRefusesTheLayout) {
  const std::string barricade = R"({"at": [0, 0, 20]})";
  const std::string spawn = "[0, 80]";
  struct Case {
    std::string text;
    const char* reason;
  };
  // 33 is the smallest count over the limit of 32. The last case is refused for its type: a number
  // out of range can be clamped, but text gives nothing to clamp, so the whole file is turned
  // down.
  const Case cases[] = {
      {R"({"barricades": )" + Many(barricade, 10000) + "}", "barricades lists 10000, at most 32"},
      {R"({"houses": )" + Many(barricade, 33) + "}", "houses lists 33, at most 32"},
      {R"({"spawns": )" + Many(spawn, 33) + "}", "spawns lists 33"},
      {R"({"pad": ")" + std::string(LevelLayout::kMaxFileBytes, ' ') + R"("})", "larger than 256 KiB"},
      {R"({"zombieAmount": "many"})", "zombieAmount is not a number"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    LogLines log;
    LevelLayout l;
    // A value set beforehand shows whether a refused load wrote into the caller's layout or reset
    // it to defaults.
    l.zombieAmount = 33;
    EXPECT_FALSE(LoadLevelLayout(Write(dir, "l.json", c.text), l)) << c.reason;
    EXPECT_EQ(l.zombieAmount, 33) << "the layout is left as it was";
    EXPECT_EQ(log.Count(c.reason), 1) << c.reason;
    EXPECT_EQ(log.Count("using the built-in layout"), 1) << c.reason;
  }
}

// The path a player's start takes: the level scene built from its file.
TEST_F(EngineTest, ALevelFileAskingForNoZombiesBuildsALevelWithOne) {
  TempDir dir;
  // The -5 is clamped to 1 while the file is read, so the manager built from the layout has one
  // zombie to kill.
  BuildLevelScene(Write(dir, "l.json", R"({"zombieAmount": -5, "spawns": [[0, 80]]})"));
  ASSERT_TRUE(LevelManager::instance);
  EXPECT_EQ(LevelManager::instance->zombieAmount, 1) << "a level that can be won";
}

TEST(TableLimits, PricesAndTimesAreClampedAndLongListsRefused) {
  TempDir dir;
  std::string row = R"({"name": "P", "price": 1e30, "timeLife": -2})";
  LogLines log;
  auto table = GameData::LoadPowerUps(Write(dir, "p.json", R"({"powerUps": )" + Many(row, 6) + "}"));
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0].price, GameData::kMaxPrice);
  EXPECT_EQ(table[0].timeLife, 0);
  // Each row is checked by itself, so six equal rows give six price lines. The lines for timeLife
  // do not contain this text and are not counted.
  EXPECT_EQ(log.Count("price is 1e+30"), 6);

  const std::string level = R"({"name": "L", "LevelName": "Level_1"})";
  auto levels = GameData::LoadLevels(Write(dir, "l.json", R"({"levels": )" + Many(level, 201) + "}"));
  EXPECT_EQ(levels.size(), static_cast<std::size_t>(GameData::kNormalLevels)) << "the built-in table";
  EXPECT_EQ(log.Count("levels lists 201, at most 200"), 1);
  // A refused list of load screens leaves an empty table, where refused levels fall back to the
  // built-in ones.
  auto pages = GameData::LoadLoadScreens(Write(dir, "s.json", R"({"loadScreens": )" + Many("{}", 201) + "}"));
  EXPECT_TRUE(pages.empty());
  EXPECT_EQ(log.Count("loadScreens lists 201"), 1);
}

}  // namespace
}  // namespace wb::test
