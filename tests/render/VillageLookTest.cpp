// A level's file sets its village's season, time of day and clouds; a bad
// word keeps the default with one log line; the hills never rise where
// people walk. (The sky a level shows: tests/level/VillageSceneTest.cpp.)
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "scenes/LevelLayout.h"
#include "scenes/Village.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Checks the look read from a level's file and the height of the ground around the field. LogLines
// hangs a ring buffer of 64 lines on the default logger for as long as it lives, so it has to
// exist before the loads whose lines it counts. Two tests send layouts through LoadLevelLayout,
// small ones written to a temporary folder and then the eighteen shipped ones; the third only
// samples VillageGroundHeight.
class LogLines {
 public:
  LogLines() { spdlog::default_logger()->sinks().push_back(sink_); }
  ~LogLines() { std::erase(spdlog::default_logger()->sinks(), sink_); }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& l : sink_->last_formatted()) n += l.find(part) != std::string::npos;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

TEST(VillageLook, WordsAreReadAndABadOneKeepsTheDefaultWithOneLine) {
  struct Case {
    const char* json;
    Season season;
    TimeOfDay time;
    float clouds;
    int lines;
  };
  // A missing word is silent, and a wrong one costs one line. In the last case the null time stays
  // Day and the clouds' 7 comes out as 1, so two lines are due. "Winter" with a capital counts as
  // a bad word.
  const Case cases[] = {
      {R"({})", Season::Summer, TimeOfDay::Day, 0.45f, 0},
      {R"({"season": "winter", "timeOfDay": "night", "clouds": 0.2})", Season::Winter, TimeOfDay::Night, 0.2f, 0},
      {R"({"season": "autumn", "timeOfDay": "dusk"})", Season::Autumn, TimeOfDay::Dusk, 0.45f, 0},
      {R"({"season": "Winter"})", Season::Summer, TimeOfDay::Day, 0.45f, 1},
      {R"({"season": 3, "timeOfDay": "noon"})", Season::Summer, TimeOfDay::Day, 0.45f, 2},
      {R"({"timeOfDay": null, "clouds": 7})", Season::Summer, TimeOfDay::Day, 1.0f, 2},
  };
  for (const Case& c : cases) {
    TempDir dir;
    // The unnamed stream closes at the end of this statement, so the text is in the file before
    // the load reads it.
    std::ofstream(dir.path() / "l.json") << c.json;
    LogLines log;
    LevelLayout l;
    ASSERT_TRUE(LoadLevelLayout(dir.path() / "l.json", l)) << c.json;
    EXPECT_EQ(l.look.season, c.season) << c.json;
    EXPECT_EQ(l.look.timeOfDay, c.time) << c.json;
    EXPECT_FLOAT_EQ(l.look.clouds, c.clouds) << c.json;
    EXPECT_EQ(log.Count("level layout"), c.lines) << c.json;
  }
}

TEST(VillageLook, TheShippedLevelsReadCleanlyAndDoNotAllLookAlike) {
  LogLines log;
  std::set<std::pair<int, int>> looks;
  for (int n = 1; n <= 18; ++n) {
    LevelLayout l;
    ASSERT_TRUE(LoadLevelLayout(LevelLayoutFile(n), l)) << n;
    looks.insert({static_cast<int>(l.look.season), static_cast<int>(l.look.timeOfDay)});
  }
  EXPECT_EQ(log.Count("level layout"), 0);
  EXPECT_GE(looks.size(), 8u) << "seasons and times of day vary across the levels";
}

TEST(VillageLook, TheHillsStayOffTheFieldPeopleWalkOn) {
  const VillageField field;
  // Three seeds, so the flat field does not hang on the hills of one; the height must be exactly 0
  // at each grid point.
  for (std::uint32_t seed : {1u, 7919u, 99991u}) {
    for (float x = -field.halfWidth; x <= field.halfWidth; x += 2.5f)
      for (float z = field.nearZ; z <= field.farZ; z += 2.5f)
        ASSERT_EQ(VillageGroundHeight(x, z, field, seed), 0) << x << " " << z;
    EXPECT_GT(VillageGroundHeight(0, field.farZ + 60, field, seed), 2) << "hills rise beyond the far end";
    EXPECT_GT(VillageGroundHeight(field.halfWidth + 60, 40, field, seed), 2) << "and beyond the sides";
  }
}

}  // namespace
}  // namespace wb::test
