// The settings store on disk: round trips, whole-or-absent saves even when the
// process is killed mid-save, a damaged file moved aside and every other
// failure (full disk, locks, read-only, odd rows) keeping it.
#include <climits>
#include <csignal>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "tests/profile/StoreFiles.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

namespace fs = std::filesystem;

TEST(SettingsStoreTest, ValuesSurviveReopeningWithTheirKinds) {
  TempDir dir;
  {
    auto s = SettingsStore::OpenFile(dir.path());
    s->SetInt("gold", 250);
    s->SetFloat("sensibility", 1.25f);
    s->SetString("name", "it's \"quoted\"; DROP TABLE prefs;--");
    s->SetInt("gone", 1);
    s->DeleteKey("gone");
  }
  auto s = SettingsStore::OpenFile(dir.path());
  EXPECT_EQ(s->GetInt("gold"), 250);
  EXPECT_FLOAT_EQ(s->GetFloat("sensibility"), 1.25f);
  EXPECT_EQ(s->GetString("name"), "it's \"quoted\"; DROP TABLE prefs;--");
  EXPECT_FALSE(s->HasKey("gone"));
  EXPECT_EQ(s->GetInt("absent"), 0);
  EXPECT_EQ(s->GetInt("absent", 7), 7);
  EXPECT_EQ(s->GetInt("sensibility", -1), -1);  // a float key is not an int
}

TEST(SettingsStoreTest, InMemoryStoreBehavesTheSame) {
  auto s = SettingsStore::InMemory();
  s->SetInt("a", 1);
  s->SetString("b", "x");
  EXPECT_TRUE(s->HasKey("a"));
  EXPECT_EQ(s->GetString("b"), "x");
  s->DeleteAll();
  EXPECT_FALSE(s->HasKey("a"));
}

constexpr int kKeys = 150;

void WriteGeneration(SettingsStore& s, int generation) {
  SettingsStore::Batch batch(s);
  for (int k = 0; k < kKeys; ++k) s.SetInt("Level_" + std::to_string(k) + "_stars", generation);
}

// A child process saves 150 keys in a loop, one transaction per save, and is
// killed at a random moment. Every key must then hold the same generation.
TEST(SettingsStoreTest, AKilledSaveLeavesEveryKeyOldOrNewNeverMixed) {
  TempDir dir;
  {
    auto s = SettingsStore::OpenFile(dir.path());
    WriteGeneration(*s, 0);
  }
  bool savedSome = false;  // the child got through at least one save before a kill
  for (int round = 0; round < 4; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto s = SettingsStore::OpenFile(dir.path());
      for (int g = 1;; ++g) WriteGeneration(*s, round * 100000 + g);
    }
    usleep(static_cast<useconds_t>(30000 + round * 25000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = SettingsStore::OpenFile(dir.path());
    int first = s->GetInt("Level_0_stars", -1);
    savedSome |= first > 0;
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(s->GetInt("Level_" + std::to_string(k) + "_stars", -1), first) << "key " << k << " round " << round;
  }
  EXPECT_TRUE(savedSome);
}

int AsideFiles(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
        e.path().filename().string().find("-wal") == std::string::npos &&
        e.path().filename().string().find("-shm") == std::string::npos)
      ++n;
  return n;
}

void WriteJunk(const fs::path& dir) {
  std::ofstream junk(dir / SettingsStore::FileName, std::ios::binary);
  junk << std::string(4096, '\x5a');
}

// Two damaged stores within one second each keep their own copy.
TEST(SettingsStoreTest, EachDamagedFileIsKeptAsideUnderItsOwnNameAndAnEmptyStoreBegins) {
  TempDir dir;
  for (int round = 1; round <= 2; ++round) {
    WriteJunk(dir.path());
    auto s = SettingsStore::OpenFile(dir.path());
    EXPECT_FALSE(s->HasKey("gold"));
    EXPECT_EQ(s->health(), SettingsStore::Health::Saving);
    s->SetInt("gold", 5);
    EXPECT_EQ(AsideFiles(dir.path()), round);
    s.reset();
    EXPECT_EQ(SettingsStore::OpenFile(dir.path())->GetInt("gold"), 5);
  }
}

void StoreWithGold(const fs::path& dir, int gold) {
  auto s = SettingsStore::OpenFile(dir);
  s->SetInt("gold", gold);
}

// Failures that say nothing about the file: it stays where it is, what it
// holds is read when it can be, and what changes meanwhile reaches it once the
// failure passes, without a line per try.
TEST(SettingsStoreTest, AFullDiskOrALockKeepsTheFileAndSavesOnceItPasses) {
  struct Case {
    const char* name;
    bool full;          // the disk is full at launch
    bool readersOut;    // a lock that shuts readers out too
  };
  for (const Case c : {Case{"full disk", true, false}, Case{"lock on writes", false, false},
                       Case{"lock on reads and writes", false, true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    StoreWithGold(dir.path(), 300);
    LogLines log;
    std::unique_ptr<SettingsStore> s;
    {
      std::unique_ptr<FullDisk> full;
      std::unique_ptr<HeldLock> lock;
      if (c.full) full = std::make_unique<FullDisk>(0);
      if (!c.full) {
        lock = std::make_unique<HeldLock>(dir.path() / SettingsStore::FileName, c.readersOut);
        ASSERT_TRUE(lock->held());
      }
      s = SettingsStore::OpenFile(dir.path());
      EXPECT_EQ(s->GetInt("gold"), 300) << "the progress is read all the same";
      for (int i = 1; i <= 60; ++i) {
        SettingsStore::Batch batch(*s);
        s->SetInt("gold", 300 + i);
        s->SetInt("Level_0_stars", i % 6);
      }
      EXPECT_FALSE(s->Flush(std::chrono::milliseconds(1000)));
      EXPECT_EQ(s->health(), SettingsStore::Health::Retrying);
      EXPECT_EQ(AsideFiles(dir.path()), 0) << "a good file is never moved aside";
    }
    ASSERT_TRUE(s->Flush(std::chrono::seconds(20))) << "saved once the failure passed";
    EXPECT_EQ(s->health(), SettingsStore::Health::Saving);
    EXPECT_LE(log.Count("cannot be written"), 1) << "one line when saving stops working, not one per try";
    s.reset();
    auto reopened = SettingsStore::OpenFile(dir.path());
    EXPECT_EQ(reopened->GetInt("gold"), 360);
    EXPECT_EQ(reopened->GetInt("Level_0_stars"), 0);
  }
}

// Rows a hand-edited or damaged table may hold; none may stop the launch, and
// only real values read back.
TEST(SettingsStoreTest, RowsThatAreNotValuesReadAsAbsentAndTheRestLoads) {
  TempDir dir;
  const fs::path db = dir.path() / SettingsStore::FileName;
  ASSERT_TRUE(RunSql(db,
                     "CREATE TABLE prefs (key, kind, ival, fval, sval);"
                     "INSERT INTO prefs VALUES (NULL, 0, 5, NULL, NULL);"        // no key
                     "INSERT INTO prefs VALUES (7, 0, 5, NULL, NULL);"           // a number as key
                     "INSERT INTO prefs VALUES ('gold', 0, 'lots', NULL, NULL);" // text for a number
                     "INSERT INTO prefs VALUES ('sound', NULL, 1, NULL, NULL);"  // no kind
                     "INSERT INTO prefs VALUES ('music', 9, 1, NULL, NULL);"     // unknown kind
                     "INSERT INTO prefs VALUES ('sensibility', 1, NULL, 'x', NULL);"
                     "INSERT INTO prefs VALUES ('name', 2, NULL, NULL, NULL);"
                     "INSERT INTO prefs VALUES ('big', 0, 2147483648, NULL, NULL);"
                     "INSERT INTO prefs VALUES ('low', 0, -1099511627776, NULL, NULL);"
                     "INSERT INTO prefs VALUES ('speed', 1, NULL, 3, NULL);"
                     "INSERT INTO prefs VALUES ('stars', 0, 4, NULL, NULL);"));
  auto s = SettingsStore::OpenFile(dir.path());
  for (const char* absent : {"gold", "sound", "music", "sensibility", "name", "7"})
    EXPECT_FALSE(s->HasKey(absent)) << absent;
  EXPECT_EQ(s->GetInt("stars"), 4);
  EXPECT_EQ(s->GetInt("big"), INT_MAX) << "not wrapped to a negative number";
  EXPECT_EQ(s->GetInt("low"), INT_MIN);
  EXPECT_FLOAT_EQ(s->GetFloat("speed"), 3.0f);
  EXPECT_EQ(AsideFiles(dir.path()), 0);
  s->SetInt("gold", 12);  // the odd table takes writes too
  s.reset();
  EXPECT_EQ(SettingsStore::OpenFile(dir.path())->GetInt("gold"), 12);
}

// Read-only: loaded, played, never written, said once; not "moved aside".
TEST(SettingsStoreTest, AReadOnlyFolderOrFileLoadsAndSaysOnceThatNothingIsSaved) {
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    TempDir dir;
    StoreWithGold(dir.path(), 40);
    const fs::path db = dir.path() / SettingsStore::FileName;
    chmod(db.c_str(), 0444);
    chmod(dir.path().c_str(), folder ? 0555 : 0777);
    EXPECT_TRUE(AsUnprivilegedChild([&] {
      LogLines log;
      auto s = SettingsStore::OpenFile(dir.path());
      EXPECT_EQ(s->GetInt("gold"), 40);
      EXPECT_EQ(s->health(), SettingsStore::Health::ReadOnly);
      for (int i = 0; i < 50; ++i) s->SetInt("gold", 41 + i);
      EXPECT_EQ(s->GetInt("gold"), 90) << "play goes on from memory";
      s.reset();
      EXPECT_EQ(log.Count("cannot be written"), 1);
      EXPECT_EQ(log.Count("moved aside"), 0);
      EXPECT_EQ(AsideFiles(dir.path()), 0);
    }));
    chmod(dir.path().c_str(), 0755);
    chmod(db.c_str(), 0644);
    EXPECT_EQ(SettingsStore::OpenFile(dir.path())->GetInt("gold"), 40);
  }
}

// Two copies launched at once on a new folder: neither takes the other's new
// file for a damaged one.
TEST(SettingsStoreTest, TwoFirstLaunchesAtOnceKeepTheirNewStore) {
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    pid_t children[2];
    for (pid_t& child : children) {
      child = fork();
      if (child == 0) {
        auto s = SettingsStore::OpenFile(dir.path());
        s->SetInt("firstTimeInGame", 1);
        _exit(s->Flush(std::chrono::seconds(10)) ? 0 : 1);
      }
    }
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(AsideFiles(dir.path()), 0) << "round " << round;
  }
}

TEST(SettingsStoreTest, ASecondCopyCannotTakeTheDataFolder) {
  TempDir dir;
  std::string error;
  auto first = DataFolderLock::Acquire(dir.path(), &error);
  ASSERT_TRUE(first);
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(DataFolderLock::Acquire(dir.path(), &error));
  EXPECT_NE(error.find("another copy"), std::string::npos) << error;
  first.reset();
  error.clear();
  EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), &error)) << error;
}

TEST(SettingsStoreTest, TheLogFileKeepsEarlierRuns) {
  TempDir dir;
  Log::Configure(dir.path(), "info");
  Log::Warn("first run: disk full");
  Log::Configure(dir.path(), "info");
  Log::Warn("second run");
  Log::Configure({}, "warn");  // the file is closed and flushed
  std::ifstream in(dir.path() / "wallbow.log");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("first run: disk full"), std::string::npos);
  EXPECT_NE(text.find("second run"), std::string::npos);
}

}  // namespace
}  // namespace wb::test
