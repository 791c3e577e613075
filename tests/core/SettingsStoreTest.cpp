// The settings store on disk: round trips, whole-or-absent saves even when the
// process is killed mid-save, and a corrupt file moved aside.
#include <csignal>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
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

TEST(SettingsStoreTest, ACorruptFileIsMovedAsideAndAnEmptyStoreBegins) {
  TempDir dir;
  {
    std::ofstream junk(dir.path() / SettingsStore::FileName, std::ios::binary);
    junk << std::string(4096, '\x5a');
  }
  auto s = SettingsStore::OpenFile(dir.path());
  EXPECT_FALSE(s->HasKey("gold"));
  s->SetInt("gold", 5);
  int asideFiles = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) ++asideFiles;
  EXPECT_EQ(asideFiles, 1);
  s.reset();
  EXPECT_EQ(SettingsStore::OpenFile(dir.path())->GetInt("gold"), 5);
}

}  // namespace
}  // namespace wb::test
