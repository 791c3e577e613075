/*
 * Checks what the rewarded-video controller pays, when it asks for the next video, and how it
 * waits after a failed load. A request shows a video only if one is loaded, so most tests first
 * step through kLoadFrames. The test then ends the video as watched or abandoned, and the
 * backend's reports reach the controller in the next frame step. There a watched video pays gold,
 * a power-up or a scene, an abandoned one pays nothing, and either way the close starts another
 * load.
 */
#include <vector>

#include "tests/shop/AdFixture.h"

namespace wb::test {
namespace {

TEST_F(AdTest, AGoldVideoPaysExactly200AndSaves) {
  Step(kLoadFrames);
  ASSERT_TRUE(video().IsLoaded());
  EXPECT_EQ(backend->lastUnit(), ADManager::kTestUnit);
  profile().gold = 37;
  ads().Display_Reward_Video("MainMenu");
  ASSERT_TRUE(backend->showing());
  // Finish is called directly because Watch also steps a frame, which would hide that nothing is
  // paid until then.
  backend->Finish();
  EXPECT_EQ(profile().gold, 37) << "the reports wait for the next frame step";
  Step(1);
  EXPECT_EQ(profile().gold, 237);
  EXPECT_EQ(Prefs::GetInt("gold"), 237);
  EXPECT_EQ(ads().adsShown, 1);
  EXPECT_EQ(ads().adsRewarded, 1);
  // One load came from the controller's start and one from the close.
  EXPECT_EQ(backend->loads(), 2) << "the close loads the next video";
}

TEST_F(AdTest, APowerUpVideoAddsOneAndHandsItToTheLevel) {
  std::vector<int> used;
  ads().activatePowerup = [&](int i) {
    used.push_back(i);
    profile().AddPowerUps(static_cast<std::size_t>(i), -1);  // the level's use takes the count
    return true;
  };
  profile().powerUps.at(3).amount = 0;
  Step(kLoadFrames);
  const int gold = profile().gold;
  ads().RewardPower(3);
  Watch();
  EXPECT_EQ(used, std::vector<int>{3});
  EXPECT_EQ(profile().powerUps[3].amount, 0) << "up one by the video, down one by the use";
  EXPECT_EQ(profile().gold, gold);
  // The request is cleared once paid, otherwise the next gold video would pay a power-up again.
  EXPECT_EQ(ads().power, ADManager::kNoPower);
}

TEST_F(AdTest, WithoutALevelAPowerUpVideoLeavesThePowerUpInTheInventory) {
  Step(kLoadFrames);
  const int before = profile().powerUps[1].amount;
  ads().RewardPower(1);
  Watch();
  EXPECT_EQ(profile().powerUps[1].amount, before + 1);
}

TEST_F(AdTest, ASceneVideoOpensItsSceneAndPaysNoGold) {
  Step(kLoadFrames);
  profile().gold = 10;
  ads().Display_Minigame_Reward("MinigameX");
  EXPECT_TRUE(ads().loadScene);
  Watch();
  // Watch has already stepped the frame that delivers the reward. One more lets the requested
  // scene become the active one.
  Step(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MinigameX");
  EXPECT_EQ(profile().gold, 10);
  EXPECT_TRUE(ADManager::instance) << "the controller lives on in the new scene";
  EXPECT_FALSE(ads().loadScene);
}

TEST_F(AdTest, ARequestWithNoVideoLoadedChangesNothingALaterRequestPays) {
  // The fixture has stepped a single frame, far fewer than the 31 a load takes.
  ASSERT_FALSE(video().IsLoaded());
  ads().Display_Minigame_Reward("MinigameX");
  EXPECT_FALSE(ads().loadScene);
  ads().RewardPower(2);
  EXPECT_FALSE(backend->showing());
  EXPECT_EQ(ads().adsShown, 0);
  Step(kLoadFrames);
  profile().gold = 0;
  const int ammo = profile().powerUps[2].amount;
  ads().Display_Reward_Video("Level_1");
  Watch();
  EXPECT_EQ(profile().gold, 200) << "gold, not the power-up asked for before";
  EXPECT_EQ(profile().powerUps[2].amount, ammo);
  Step(kLoadFrames);
  ads().Display_Minigame_Reward("MinigameX");
  Watch();
  Step(1);
  EXPECT_EQ(engine.scenes().activeSceneName(), "MinigameX");
}

TEST_F(AdTest, AnEarlyCloseIsPaidNothingAndLoadsTheNext) {
  Step(kLoadFrames);
  profile().gold = 5;
  ads().Display_Minigame_Reward("MinigameX");
  CloseEarly();
  Step(1);
  EXPECT_EQ(profile().gold, 5);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Empty");
  EXPECT_FALSE(ads().loadScene);
  EXPECT_EQ(ads().power, ADManager::kNoPower);
  EXPECT_EQ(ads().adsRewarded, 0);
  EXPECT_EQ(backend->loads(), 2);
  Step(kLoadFrames);
  EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdTest, AfterManyVideosEachCloseLoadsOneAndEachRewardPaysOnce) {
  profile().gold = 0;
  int watched = 0;
  for (int i = 0; i < 12; ++i) {
    Step(kLoadFrames);
    ads().Display_Reward_Video("MainMenu");
    // A second request while one shows changes nothing.
    ads().Display_Reward_Video("MainMenu");
    // Every third video is abandoned: rounds 2, 5, 8 and 11. That leaves 8 watched and 1600 gold.
    // Loads are the first one plus one for each of the 12 closes, and 12 are shown although 24
    // were requested.
    if (i % 3 == 2) {
      CloseEarly();
    } else {
      Watch();
      ++watched;
    }
  }
  EXPECT_EQ(profile().gold, watched * 200);
  EXPECT_EQ(backend->loads(), 13);
  EXPECT_EQ(ads().adsShown, 12);
  EXPECT_EQ(ads().adsRewarded, watched);
}

TEST_F(AdTest, AFailedLoadIsTriedAgainWithAGrowingPause) {
  // The load already under way takes the first of the four failures, so the three retries after it
  // fail too and the fourth retry succeeds.
  backend->failNextLoads = 4;
  Step(kLoadFrames);
  ASSERT_EQ(backend->loads(), 1);
  ASSERT_FALSE(video().IsLoaded());
  // Frames from each failure to the next load: 2, 4, 8, 16 s.
  for (double pause : {2.0, 4.0, 8.0, 16.0}) {
    SCOPED_TRACE(pause);
    const int loads = backend->loads();
    // The frame limit ends the loop if no retry ever comes, so the test fails instead of hanging.
    int frames = 0;
    while (backend->loads() == loads && frames < 100 * 60) Step(1), ++frames;
    EXPECT_NEAR(frames / 60.0, pause, 3.0 / 60);
    Step(kLoadFrames);
  }
  EXPECT_TRUE(video().IsLoaded());
  // A success starts the pauses from 2 s again.
  ads().Display_Reward_Video("MainMenu");
  // Set before Watch, because the close inside Watch starts the load that has to fail.
  backend->failNextLoads = 1;
  Watch();
  Step(kLoadFrames);
  EXPECT_NEAR(ads().retryIn(), 2.0, 2.0 / 60);
}

TEST_F(AdTest, ThePauseStopsAtAMinute) {
  backend->options.fill = 0;  // a network with nothing to show
  std::vector<double> pauses;
  for (int i = 0; i < 8; ++i) {
    Step(kLoadFrames);
    // The pause has already run for one frame when it is read, so 1/60 s is added back.
    pauses.push_back(ads().retryIn() + 1.0 / 60);
    Step(static_cast<int>(ads().retryIn() * 60) + 1);
  }
  // Each pause doubles until 32 s. The next would be 64, so it is held at 60 from there on.
  const std::vector<double> expected{2, 4, 8, 16, 32, 60, 60, 60};
  ASSERT_EQ(pauses.size(), expected.size());
  for (std::size_t i = 0; i < pauses.size(); ++i) EXPECT_NEAR(pauses[i], expected[i], 0.05) << i;
}

TEST_F(AdTest, ALaterControllerRemovesItselfAndTheFirstSurvivesSceneChanges) {
  ADManager* first = ADManager::instance.get();
  // A Ref can be tested after its object is destroyed, which a raw pointer could not.
  Ref<GameObject> second = GameObject::Create("ADManager");
  second->AddComponent<ADManager>();
  Step(1);
  EXPECT_EQ(ADManager::instance.get(), first);
  EXPECT_FALSE(second) << "the duplicate's object is gone";
  engine.scenes().LoadSceneImmediately("MinigameX");
  Step(1);
  EXPECT_EQ(ADManager::instance.get(), first);
  EXPECT_EQ(backend->loads(), 1) << "a duplicate asks for no video";
}

TEST_F(AdTest, AVideoHoldsTheGameStillAndGivesItsTimeBack) {
  Step(kLoadFrames);
  ads().Display_Reward_Video("Level_1");
  Step(1);
  EXPECT_EQ(engine.timeScale(), 0);
  engine.SetTimeScale(1);  // a window closed under the video
  Step(1);
  // The video sets the time scale back to 0, yet the 1 set meanwhile is what returns when it
  // closes.
  EXPECT_EQ(engine.timeScale(), 0);
  Watch();
  EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(AdTest, TheReportCarriesShownAndRewarded) {
  Step(kLoadFrames);
  ads().Display_Reward_Video("MainMenu");
  Watch();
  Step(kLoadFrames);
  ads().Display_Reward_Video("MainMenu");
  CloseEarly();
  Json report = Json::object();
  ads().FillReport(report);
  EXPECT_EQ(report["adsShown"], 2);
  EXPECT_EQ(report["adsRewarded"], 1);
}

}  // namespace
}  // namespace wb::test
