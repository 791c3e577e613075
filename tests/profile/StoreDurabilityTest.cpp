// A run killed without a clean quit keeps every change of a finished frame
// (the win's best score and the streak gold after the win's save, a purchase,
// the gift with its flag), the store is never half written, and stored
// numbers come back inside their ranges.
#include <climits>
#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/profile/ProfileFixture.h"
#include "tests/profile/StoreFiles.h"

namespace wb::test {
namespace {

TEST_F(ProfileTest, KilledRunKeepsWhatChangedAfterTheWinsSave) {
  TempDir dir;
  engine.reset();  // the child opens the store itself
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Boot(dir.path());
    MakeProfile();
    Step();
    profile->AddGold(100);  // the level's gold, then its win saves the stars
    profile->levels[0].stars = 2;
    profile->Save();
    profile->levels[0].MaxScore = 948;  // the win window raises the best score after that save
    Step();
    profile->AddGold(40);  // the last streak pays after the win
    Step();
    profile->AddGold(-30);  // a purchase in the shop
    profile->AddPowerUps(1, 4);
    Step();
    if (!store().Flush(std::chrono::seconds(5))) _exit(4);
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die without a clean quit";

  auto stored = SettingsStore::OpenFile(dir.path());
  EXPECT_EQ(stored->GetInt("gold"), 110);
  EXPECT_EQ(stored->GetInt("Level_0_stars"), 2);
  EXPECT_EQ(stored->GetInt("Level_0_maxscore"), 948);
  EXPECT_EQ(stored->GetInt("Power_1_amount"), 5) << "the gift and the purchase";
  EXPECT_TRUE(stored->HasKey("REGALO"));
  for (int i = 0; i < GameData::kNormalLevels; ++i)
    EXPECT_TRUE(stored->HasKey("Level_" + std::to_string(i) + "_isComplete")) << i;
  EXPECT_TRUE(stored->HasKey("TUTORIAL"));
  EXPECT_TRUE(stored->HasKey("princes"));
}

TEST_F(ProfileTest, SaveKilledHalfwayLeavesTheWholeOfOneSave) {
  TempDir dir;
  engine.reset();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Boot(dir.path());
    MakeProfile();
    for (int i = 1;; ++i) {  // saves until killed; each one writes i everywhere
      profile->gold = i;
      for (Levelclass& l : profile->levels) l.stars = i;
      profile->Save();
    }
  }
  usleep(300 * 1000);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  auto stored = SettingsStore::OpenFile(dir.path());
  int gold = stored->GetInt("gold");
  ASSERT_GT(gold, 0) << "at least one save finished";
  for (int i = 0; i < GameData::kNormalLevels; ++i)
    EXPECT_EQ(stored->GetInt("Level_" + std::to_string(i) + "_stars"), gold) << "level " << i << " torn";
}

// Another process holds the store's lock while the player plays on: every
// frame saves a change, none waits for the lock, one line says saving is
// stuck, and everything lands once the lock goes.
TEST_F(ProfileTest, FramesGoOnUnderAHeldLockAndTheSavesLandAfterIt) {
  TempDir dir;
  Boot(dir.path());
  MakeProfile();
  Step();
  ASSERT_TRUE(store().Flush(std::chrono::seconds(5)));
  LogLines log;
  {
    HeldLock lock(dir.path() / SettingsStore::FileName, false);
    ASSERT_TRUE(lock.held());
    for (int frame = 1; frame <= 60; ++frame) {
      profile->AddGold(1);  // a kill's gold, saved at the end of its frame
      Step();
    }
    EXPECT_FALSE(store().Flush(std::chrono::milliseconds(800)));
    EXPECT_EQ(store().health(), SettingsStore::Health::Retrying);
    Step();
    EXPECT_FALSE(profile->saveNotice.empty()) << "the menus have a line to show";
  }
  ASSERT_TRUE(store().Flush(std::chrono::seconds(20)));
  Step();
  EXPECT_TRUE(profile->saveNotice.empty());
  EXPECT_LE(log.Count("cannot be written"), 1);
  EXPECT_EQ(SettingsStore::OpenFile(dir.path())->GetInt("gold"), 60);
}

// The gift's flag never reaches the disk without the gifted power-ups.
TEST_F(ProfileTest, TheGiftIsStoredWithItsFlagInOneGo) {
  TempDir dir;
  Boot(dir.path());
  MakeProfile();
  Step();  // the first run grants the gift
  ASSERT_TRUE(store().Flush(std::chrono::seconds(5)));
  auto disk = SettingsStore::OpenFile(dir.path());  // what a kill now would leave
  ASSERT_TRUE(disk->HasKey("REGALO"));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(disk->GetInt("Power_" + std::to_string(i) + "_amount"), 1) << i;
}

// Hand-edited or damaged numbers come back inside the profile's ranges.
TEST_F(ProfileTest, StoredNumbersReadInsideTheirRanges) {
  struct Case {
    const char* key;
    const char* sql;  // the stored row's kind and value columns
    int expected;     // the field, or for the sensitivity its value x 100
  };
  const Case cases[] = {
      {"gold", "0, 2147483648, NULL", Game_Manager::kMaxGold},
      {"gold", "0, -5, NULL", 0},
      {"gold", "0, 2147483000, NULL", Game_Manager::kMaxGold},
      {"Level_0_stars", "0, 99, NULL", Game_Manager::kMaxStars},
      {"Level_0_maxscore", "0, -1, NULL", 0},
      {"Power_3_amount", "0, -3, NULL", 0},
      {"Power_3_amount", "0, 9000000000, NULL", Game_Manager::kMaxPowerUps},
      {"sensibility", "1, NULL, 1e30", 200},
      {"sensibility", "1, NULL, -9e999", 100},  // not a number to use: the default
      {"sensibility", "1, NULL, 0.01", 25},
      {"sensibility", "2, NULL, NULL", 100},  // text where a number belongs: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.sql);
    TempDir dir;
    engine.reset();
    ASSERT_TRUE(RunSql(dir.path() / SettingsStore::FileName,
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER,"
                       " fval REAL, sval TEXT);"
                       "INSERT INTO prefs VALUES ('REGALO', 0, 1, NULL, NULL);"
                       "INSERT INTO prefs VALUES ('firstTimeInGame', 0, 0, NULL, NULL);"
                       "INSERT INTO prefs (key, kind, ival, fval) VALUES ('" +
                           std::string(c.key) + "', " + c.sql + ");"));
    Boot(dir.path());
    MakeProfile();
    const std::string key = c.key;
    int field = key == "gold"               ? profile->gold
                : key == "Level_0_stars"    ? profile->levels[0].stars
                : key == "Level_0_maxscore" ? profile->levels[0].MaxScore
                : key == "Power_3_amount"   ? profile->powerUps[3].amount
                                            : static_cast<int>(std::lround(profile->sensibility * 100));
    EXPECT_EQ(field, c.expected);
  }
}

// Gold and power-ups stop at their ends instead of overflowing.
TEST_F(ProfileTest, GoldNearTheTopPlusAWinStopsAtTheTop) {
  MakeProfile();
  profile->gold = Game_Manager::kMaxGold - 5;
  profile->AddGold(700);
  EXPECT_EQ(profile->gold, Game_Manager::kMaxGold);
  profile->gold = INT_MAX;
  profile->AddGold(INT_MAX);
  EXPECT_EQ(profile->gold, Game_Manager::kMaxGold);
  profile->AddGold(INT_MIN);
  EXPECT_EQ(profile->gold, 0);
  profile->powerUps[2].amount = Game_Manager::kMaxPowerUps;
  profile->AddPowerUps(2, 1);
  EXPECT_EQ(profile->powerUps[2].amount, Game_Manager::kMaxPowerUps);
  profile->AddPowerUps(2, -2 * Game_Manager::kMaxPowerUps);
  EXPECT_EQ(profile->powerUps[2].amount, 0);
}

}  // namespace
}  // namespace wb::test
