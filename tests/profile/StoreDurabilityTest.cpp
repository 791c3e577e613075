// A run killed without a clean quit: what was saved is all there, what was
// changed after the last save is lost, and the store is never half written.
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

TEST_F(ProfileTest, KilledRunLosesOnlyTheChangeMadeAfterTheLastSave) {
  TempDir dir;
  engine.reset();  // the child opens the store itself
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Boot(dir.path());
    MakeProfile();
    Step();
    profile->gold = 100;
    profile->levels[0].stars = 2;
    profile->Save();
    Step();
    profile->gold = 900;  // a shop purchase: fields only, no save
    profile->powerUps[1].amount = 5;
    Step();
    kill(getpid(), SIGKILL);
    _exit(3);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child must die without a clean quit";

  auto stored = SettingsStore::OpenFile(dir.path());
  EXPECT_EQ(stored->GetInt("gold"), 100);
  EXPECT_EQ(stored->GetInt("Level_0_stars"), 2);
  EXPECT_EQ(stored->GetInt("Power_1_amount"), 1) << "the gift was saved, the purchase was not";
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

}  // namespace
}  // namespace wb::test
