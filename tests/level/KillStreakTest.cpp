/*
 * Plays timed kills and balloons into a KillStreakManager inside a loaded level and checks when,
 * and how much, gold arrives. Each StreakCase lists its events in time order; the test steps 360
 * frames of 1/60 s, feeds in the events that are due before each step, and watches the level's
 * gold. A kill or a balloon restarts the two-second wait, but a single kill pays nothing.
 */
#include <vector>

#include <gtest/gtest.h>

#include "level/KillStreakManager.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

struct Event {
  float at;     // seconds
  bool ballon;  // a balloon instead of a kill
};
struct StreakCase {
  const char* name;
  std::vector<Event> events;
  int paidGold;  // by 6 s
  float paidBy;  // seconds: nothing is paid before this
};

class KillStreak : public LevelFixture, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(KillStreak, PaysTenPerKillOnceTwoSecondsPassWithoutAKill) {
  KillStreakManager* streak = nullptr;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    streak = GameObject::Create("KillStreak")->AddComponent<KillStreakManager>();
  });
  const StreakCase& c = GetParam();
  std::size_t next = 0;
  for (int frame = 1; frame <= 360; ++frame) {
    const float now = static_cast<float>(frame) / 60.0f;
    while (next < c.events.size() && c.events[next].at <= now) streak->Killed(c.events[next++].ballon);
    Step();
    // The margin of 0.05 s, three frames, allows for rounding in the frame times. Cases that pay
    // nothing use 6, so the check covers nearly the whole run.
    if (now < c.paidBy - 0.05f) {
      EXPECT_EQ(level->goldAmount, 0) << "paid early at " << now << " s";
    }
  }
  EXPECT_EQ(level->goldAmount, c.paidGold);
  EXPECT_EQ(streak->killStreak, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KillStreak,
    ::testing::Values(StreakCase{"ThreeKillsPayThirtyAtFive", {{0, false}, {1.5f, false}, {3, false}}, 30, 5},
                      StreakCase{"ABalloonKeepsASingleKillFromPaying", {{0, false}, {1, true}}, 0, 6},
                      StreakCase{"ABalloonKeepsTheStreakAliveWithoutLengtheningIt",
                                 {{0, false}, {1.5f, false}, {3, true}}, 20, 5},
                      StreakCase{"KillsMoreThanTwoSecondsApartNeverPay", {{0, false}, {2.5f, false}}, 0, 6}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
