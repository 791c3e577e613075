/*
 * Checks level results and the text shown for them, in small levels assembled by hand. A callback
 * passed to Load adds the component under test to the level, then the tests write the level's
 * public fields and step the engine so that the component reacts. The score, star and reward tests
 * share no objects, as the fixture loads a level for each test.
 */
#include <vector>

#include <gtest/gtest.h>

#include "common/GoldReward.h"
#include "level/StarHUD.h"
#include "level/WinManager.h"
#include "platform/render/TextMesh.h"
#include "profile/Game_Manager.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

class ScoreTest : public LevelFixture {};

// The expected 285 comes from 150 gold, 3 headshots, 2 balloons and 5 civilians, so a changed
// weight in WinManager breaks this number.
TEST_F(ScoreTest, WinScoreWeighsHeadshotsBalloonsAndRescuesAndRaisesTheBest) {
  WinManager* score = nullptr;
  Game_Manager* profile = nullptr;
  Load("Level_2", [&](LevelManager& m) {
    m.zombieAmount = 0;
    score = GameObject::Create("Win")->AddComponent<WinManager>();
    profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
  });
  Step();
  // Levels are indexed from 0, so entry 1 belongs to Level_2. The best starts at 200, under the
  // coming 285, so that the win has something to raise.
  profile->levels[1].MaxScore = 200;
  level->goldAmount = 150;
  level->headShot = 3;
  level->ballons = 2;
  level->civilians = 5;
  Step();
  EXPECT_EQ(profile->levels[1].MaxScore, 200) << "no best score before the win";
  level->win = true;
  Step();
  EXPECT_EQ(score->Score, 285);
  EXPECT_EQ(profile->levels[1].MaxScore, 285);
  // The win flag and the counts are unchanged, so the score is still 285 and has to lose against
  // 400.
  profile->levels[1].MaxScore = 400;
  Step();
  EXPECT_EQ(profile->levels[1].MaxScore, 400) << "a lower score keeps the best";
}

class StarDisplay : public LevelFixture {};

TEST_F(StarDisplay, HidesNothingUntilTheCountFallsBelowTheIconsShown) {
  StarHUD* hud = nullptr;
  std::vector<GameObject*> icons;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    m.Stars = 5;
    hud = GameObject::Create("Stars")->AddComponent<StarHUD>();
    for (int i = 0; i < 3; ++i) {
      icons.push_back(GameObject::Create("Star"));
      hud->starsPool.emplace_back(icons.back());
    }
  });
  auto shown = [&] {
    int n = 0;
    for (GameObject* g : icons) n += g->activeSelf() ? 1 : 0;
    return n;
  };
  Step();
  // Three icons exist, so counts of 4 and 3 both leave them all on; 2 is the first count that
  // switches one off, the last in the pool.
  for (int stars : {4, 3}) {
    level->Stars = stars;
    Step();
    EXPECT_EQ(shown(), 3) << "at " << stars << " stars";
  }
  level->Stars = 2;
  Step();
  EXPECT_EQ(shown(), 2);
  EXPECT_FALSE(icons[2]->activeSelf());
  // The two icons left on by the previous count stay on, so the result is 2 rather than 0 or 3.
  level->Stars = -1;
  Step();
  EXPECT_EQ(shown(), 2) << "a negative count hides nothing";
}

struct RewardCase {
  float amount;
  const char* shown;
  bool arrow, headshot;
  const char* label;
  // A pointer to member, because the cases are built before a GoldReward exists; the test reads
  // the colour from the live object.
  Color GoldReward::*colour;
};
class RewardText : public LevelFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardText, ShowsItsAmountWithTheLabelAndColourOfItsKind) {
  GoldReward* reward = nullptr;
  Load("Level_1", [&](LevelManager& m) {
    m.zombieAmount = 0;
    GameObject* go = GameObject::Create("Reward");
    reward = go->AddComponent<GoldReward>();
    reward->text = GameObject::Create("Number", go->transform())->AddComponent<TextMesh>();
    reward->hshot = GameObject::Create("Label", go->transform())->AddComponent<TextMesh>();
  });
  const RewardCase& c = GetParam();
  // The reward destroys itself during the test, after which the raw pointer must not be used; the
  // Ref turns false instead.
  Ref<GoldReward> alive(reward);
  reward->Init(c.amount, c.headshot, c.arrow);
  Step(2);
  EXPECT_EQ(reward->text->text(), c.shown);
  EXPECT_EQ(reward->hshot->text(), c.label);
  EXPECT_EQ(reward->hshot->gameObject()->activeSelf(), c.arrow || c.headshot);
  EXPECT_EQ(reward->text->color, (*reward).*(c.colour));
  // With the 2 steps above this makes 182 frames, just past three seconds at 60 a second.
  Step(180);
  EXPECT_FALSE(alive) << "gone after three seconds";
}

// Two cases set the arrow flag and differ in amount: 4 gives the balloon label, 10 the other label
// and colour.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardText,
                         ::testing::Values(RewardCase{4, "+4", true, false, "BALLOON!", &GoldReward::arrowColorBlue},
                                           RewardCase{10, "+10", true, false, "NICE!", &GoldReward::piggyColor},
                                           RewardCase{24, "+24", false, true, "HEADSHOT", &GoldReward::gold}));

}  // namespace
}  // namespace wb::test
