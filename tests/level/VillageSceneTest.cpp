// A level built from its file shows the sky of its time of day, and the next
// level does not keep it.
#include <string>

#include <gtest/gtest.h>

#include "platform/render/RenderWorld.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelLayout.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class VillageSceneTest : public EngineTest {
 protected:
  RenderSettings Sky(const std::string& level) {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadSceneImmediately(level);
    Step(2);
    return RenderWorld::Get().settings();
  }
};

TEST_F(VillageSceneTest, ALevelShowsTheSkyOfItsTimeOfDay) {
  LevelLayout night, day;
  ASSERT_TRUE(LoadLevelLayout(LevelLayoutFile(15), night));
  ASSERT_TRUE(LoadLevelLayout(LevelLayoutFile(1), day));
  ASSERT_EQ(night.look.timeOfDay, TimeOfDay::Night);
  ASSERT_EQ(day.look.timeOfDay, TimeOfDay::Day);
  const RenderSettings atNight = Sky("Level_15");
  EXPECT_GT(atNight.stars, 0);
  EXPECT_FLOAT_EQ(atNight.cloudCover, night.look.clouds);
  const RenderSettings byDay = Sky("Level_1");
  EXPECT_EQ(byDay.stars, 0) << "the night's stars do not stay for the next level";
  EXPECT_GT(byDay.skyTop.b, atNight.skyTop.b + 0.3f);
  EXPECT_LT(byDay.fogStart, byDay.fogEnd);
}

}  // namespace
}  // namespace wb::test
