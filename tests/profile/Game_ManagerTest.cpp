// The profile: first launch, stored keys, the unlock rule, versions, remote
// values, cross-promotion and reset.
#include <cmath>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

// Every key the profile writes for a table of `levels` entries and six power-ups.
std::vector<std::string> WrittenKeys(int levels) {
  // Level and power-up keys count from zero, so Level_0 is the first level. A table of 18 levels
  // gives 9 + 18 * 4 + 6 = 87 keys. YaValorado is left out because it is written only on rating.
  std::vector<std::string> keys = {"gold", "sensibility", "LENGUAGE", "firstTimeInGame", "sound",
                                   "music", "princes", "TUTORIAL", "REGALO"};
  for (int i = 0; i < levels; ++i)
    for (const char* s : {"_maxscore", "_stars", "_isunlock", "_isComplete"})
      keys.push_back("Level_" + std::to_string(i) + s);
  for (int i = 0; i < 6; ++i) keys.push_back("Power_" + std::to_string(i) + "_amount");
  return keys;
}

TEST_F(ProfileTest, FreshInstallStartsEnglishWithTheGiftAndOnlyLevelOneOpen) {
  TempDir dir;
  Boot(dir.path());
  remoteExists = true;
  remote.versionCode = "99.0";  // newer, but never offered on the very first launch
  MakeProfile();
  Step(2);
  EXPECT_TRUE(profile->EN);
  EXPECT_TRUE(profile->firstTimeInGame);
  EXPECT_FALSE(profile->canShowUpdate);
  EXPECT_FALSE(profile->isPrinces) << "the king until a character is chosen";
  // The single piece of each power-up is the first-launch gift.
  for (const PowerUps_Manager& p : profile->powerUps) EXPECT_EQ(p.amount, 1) << p.name;
  EXPECT_TRUE(profile->levels[0].isUnlock);
  for (std::size_t i = 1; i < profile->levels.size(); ++i) EXPECT_FALSE(profile->levels[i].isUnlock) << i;
  EXPECT_EQ(profile->activeLevel, 1);
  EXPECT_TRUE(opened.empty()) << "no update window and no rating prompt at the first launch";

  Boot();  // clean quit; the store is then read as a file of its own
  auto stored = SettingsStore::OpenFile(dir.path());
  for (const std::string& key : WrittenKeys(GameData::kNormalLevels)) EXPECT_TRUE(stored->HasKey(key)) << key;
  EXPECT_FALSE(stored->HasKey("YaValorado")) << "written only when the player rates";
  EXPECT_EQ(stored->GetInt("Power_3_amount"), 1);
  EXPECT_EQ(stored->GetInt("LENGUAGE"), 1);
}

TEST_F(ProfileTest, SystemLanguagePicksTheFirstLanguageOnlyWhileNoneIsStored) {
  struct Case { const char* system; bool storedBefore; int stored; bool en; };
  // A stored choice wins over the system language. With none stored, "es" and "es_ES" both give
  // Spanish, and "fr", which the game does not have, gives English. Stored 1 means English and 0
  // Spanish.
  for (Case c : {Case{"en", false, 0, true}, {"es", false, 0, false}, {"es_ES", false, 0, false},
                 {"fr", false, 0, true}, {"es", true, 1, true}, {"en", true, 0, false}}) {
    Boot({}, c.system);
    if (c.storedBefore) store().SetInt("LENGUAGE", c.stored);
    MakeProfile();
    EXPECT_EQ(profile->EN, c.en) << c.system << " stored " << c.storedBefore;
    EXPECT_EQ(store().GetInt("LENGUAGE"), c.en ? 1 : 0) << c.system;
  }
}

TEST_F(ProfileTest, GiftIsGrantedOnceAndStoredAmountsAreKept) {
  // REGALO at 1 marks the gift as already granted, so entry 0 stays at 0 instead of rising to 1,
  // and the stored 4 is kept.
  store().SetInt("REGALO", 1);
  store().SetInt("Power_2_amount", 4);
  MakeProfile();
  Step();
  EXPECT_EQ(profile->powerUps[2].amount, 4);
  EXPECT_EQ(profile->powerUps[0].amount, 0);
}

TEST_F(ProfileTest, StoredUnlockOfZeroStillOpensTheFirstLevel) {
  store().SetInt("Level_0_isunlock", 0);
  // With the first launch marked as over, the stored sound and music choices are respected;
  // without this line both would be turned on, as the next test shows.
  store().SetInt("firstTimeInGame", 0);
  store().SetInt("sound", 0);
  store().SetInt("music", 1);
  store().SetInt("princes", 1);
  MakeProfile();
  EXPECT_TRUE(profile->levels[0].isUnlock);
  EXPECT_FALSE(profile->sound);
  EXPECT_TRUE(profile->music);
  EXPECT_TRUE(profile->isPrinces);
}

TEST_F(ProfileTest, FirstLaunchTurnsSoundAndMusicOnWhateverIsStored) {
  // No firstTimeInGame key is stored, which makes this a first launch, and that overrides the two
  // zeros.
  store().SetInt("sound", 0);
  store().SetInt("music", 0);
  MakeProfile();
  EXPECT_TRUE(profile->sound);
  EXPECT_TRUE(profile->music);
}

TEST_F(ProfileTest, UnlockRuleOpensOnlyNormalLevelsAndNeverAcrossAMinigame) {
  // 0 1 2 | 3 minigame | 4 5 | 6 minigame (last entry, never a source)
  MakeProfile(Table(7, {3, 6}));
  profile->levels[0].stars = 1;
  profile->levels[1].stars = 3;
  profile->levels[2].stars = 2;  // level 3 complete; the entry after it is a minigame
  profile->levels[4].stars = 1;  // opened some other way (by stars or gold), then won
  Step();
  struct Want { bool unlock, complete; };
  // An entry with a star is complete and opens the next one if that is a normal level. Entry 2 is
  // complete, but entry 3 is a minigame, so nothing opens and the rule does not skip ahead to 4.
  // Entry 4 is complete yet stays locked itself, and still opens 5.
  const Want want[] = {{true, true}, {true, true}, {true, true}, {false, false},
                       {false, true}, {true, false}, {false, false}};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(profile->levels[i].isUnlock, want[i].unlock) << "entry " << i;
    EXPECT_EQ(profile->levels[i].isComplete, want[i].complete) << "entry " << i;
  }
  EXPECT_EQ(profile->activeLevel, 6) << "entry 5 (level number 6) is the furthest opened by the rule";
}

TEST_F(ProfileTest, ParseDigitReadsTheSecondPieceByItsLength) {
  struct Case { const char* text; float value; };
  // The digits after the first dot are divided by ten for each digit: "1.10" is 1 + 10/100 = 1.1,
  // "1.12" is 1.12 and "10.05" is 10 + 5/100. A third piece is ignored, so "1.2.3" reads as 1.2.
  for (Case c : {Case{"1.9", 1.9f}, {"1.10", 1.1f}, {"1.12", 1.12f}, {"1.2.3", 1.2f}, {"0.1.0", 0.1f},
                 {"10.05", 10.05f}}) {
    EXPECT_FLOAT_EQ(Game_Manager::ParseDigit(c.text), c.value) << c.text;
  }
  // Without two pieces made of digits the result is NaN, not zero, so a caller can tell an
  // unreadable version from a real one.
  for (const char* bad : {"2", "", "1.", ".5", "1.x", "v1.2", "1,2"})
    EXPECT_TRUE(std::isnan(Game_Manager::ParseDigit(bad))) << '"' << bad << '"';
}

TEST_F(ProfileTest, UpdateWindowOnlyForAStrictlyNewerDottedVersion) {
  struct Case { const char* installed; const char* remote; bool offered; };
  // "1.10" reads as 1.1, which is below 1.9, so it is not offered. Versions without a dot, such as
  // "2" or "3", read as NaN, and no comparison finds NaN newer or older.
  for (Case c : {Case{"1.9", "1.10", false}, {"1.1", "1.2", true}, {"1.2", "1.2", false}, {"0.1.0", "0.2", true},
                 {"2", "3.0", false}, {"1.0", "3", false}, {"1.0", "", false}}) {
    Boot();
    store().SetInt("firstTimeInGame", 0);
    remoteExists = true;
    remote.versionCode = c.remote;
    opened.clear();
    // The installed version is replaced before the first Step, because the comparison runs in the
    // frame and not in MakeProfile.
    MakeProfile()->appVersion = c.installed;
    Step();
    // Looking at the first window's name matters: on a later launch the rating prompt may open
    // too, so a list that is not empty does not prove an update offer.
    EXPECT_EQ(!opened.empty() && opened[0] == "UpdateWindow", c.offered) << c.installed << " vs " << c.remote;
  }
}

TEST_F(ProfileTest, RemotePricesAndLifeTimesAreTakenOnlyWhenTheFirstCostIsSet) {
  remoteExists = true;
  // A first cost of 0 means the remote values are not set. The other costs and the life time of 30
  // are then ignored too, and the table's 800 and 15 remain.
  remote.powerUpCost = {0, 1, 2, 3, 4, 5};
  remote.ninjaLifeTime = 30;
  MakeProfile();
  Step();
  EXPECT_EQ(profile->powerUps[1].price, 800);
  EXPECT_FLOAT_EQ(profile->powerUps[0].timeLife, 15);

  Boot();
  remote.powerUpCost = {10, 11, 12, 13, 14, 15};
  remote.ninjaLifeTime = 30;
  remote.archersLifeTime = 40;
  MakeProfile();
  Step();
  for (int i = 0; i < 6; ++i) EXPECT_EQ(profile->powerUps[i].price, 10 + i);
  // The ninja time goes to entry 0 and the archers' time to entry 5; entry 2 keeps the table's 15.
  EXPECT_FLOAT_EQ(profile->powerUps[0].timeLife, 30);
  EXPECT_FLOAT_EQ(profile->powerUps[5].timeLife, 40);
  EXPECT_FLOAT_EQ(profile->powerUps[2].timeLife, 15);
}

TEST_F(ProfileTest, RatingPromptComesAfterTheFirstLaunchUntilRatedOrPostponed) {
  store().SetInt("firstTimeInGame", 0);
  MakeProfile();
  Step();
  ASSERT_EQ(opened, std::vector<std::string>{"RateWindow"});
  profile->rate->SetActive(false);
  // Closing the window is paired with marking the question as asked, which keeps the prompt from
  // opening again during this run.
  profile->valoradoPreguntado = true;
  Step(3);
  EXPECT_EQ(opened.size(), 1u);

  Boot();
  store().SetInt("firstTimeInGame", 0);
  store().SetInt("YaValorado", 1);
  opened.clear();
  MakeProfile();
  Step(3);
  EXPECT_TRUE(opened.empty());
}

TEST_F(ProfileTest, RatingPromptWaitsForTheLaunchAfterTheFirstEvenOnceTheDisclaimerIsAccepted) {
  TempDir data;
  Boot(data.path());  // a fresh store: the first launch
  MakeProfile();
  // Accepting clears firstTimeInGame during the run, so the prompt must not rely on that flag
  // alone: it still has to wait for the next launch.
  profile->AceptDisclaimer();
  Step(3);
  EXPECT_TRUE(opened.empty());

  Boot(data.path());  // the next launch reads the same store
  opened.clear();
  MakeProfile();
  Step();
  EXPECT_EQ(opened, std::vector<std::string>{"RateWindow"});
}

TEST_F(ProfileTest, BadCrossPromotionTextLeavesTheListEmptyLogsOnceAndTheFrameGoesOn) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  // The sink is added last and taken off again with pop_back after the frames, so nothing else may
  // add a sink to the default logger in between.
  spdlog::default_logger()->sinks().push_back(sink);
  remoteExists = true;
  remote.moreGames = R"({"crossItems": 5})";  // not the record (the key's default, one space, says nothing)
  MakeProfile(Table(3));
  profile->levels[0].stars = 2;
  Step(5);
  spdlog::default_logger()->sinks().pop_back();
  EXPECT_TRUE(profile->item.crossItems.empty());
  EXPECT_FALSE(profile->configureOnce);
  EXPECT_TRUE(profile->levels[1].isUnlock) << "the unlock rule ran in the same frame steps";
  int lines = 0;
  // Each comparison adds 1 for a line that mentions the text and 0 otherwise. Five frames ran, so
  // a total of 1 shows the bad text was not parsed again every frame.
  for (const std::string& line : sink->last_formatted()) lines += line.find("cross-promotion") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(ProfileTest, CrossPromotionRecordIsParsedOnce) {
  remoteExists = true;
  remote.moreGames = R"({"crossItems":[{"game":"A","urlIcon":"http://i/a.png","urlPlayStore":"http://s/a"},
                                       {"game":"B","extra":1}]})";
  MakeProfile();
  Step();
  ASSERT_EQ(profile->item.crossItems.size(), 2u);
  EXPECT_EQ(profile->item.crossItems[0].urlPlayStore, "http://s/a");
  // The second record shows the tolerance of the parser: the unknown key "extra" is skipped and
  // the missing icon address stays empty.
  EXPECT_EQ(profile->item.crossItems[1].game, "B");
  EXPECT_EQ(profile->item.crossItems[1].urlIcon, "");
  // An emptied list would fill up again in the next Step if the parse were repeated.
  profile->item.crossItems.clear();
  Step();
  EXPECT_TRUE(profile->item.crossItems.empty()) << "at most one parse per run";
}

TEST_F(ProfileTest, ResetClearsProgressButKeepsAmountsLanguageAndRescueChoice) {
  engine->scenes().Register("Here", [] {});
  engine->scenes().LoadSceneImmediately("Here");
  MakeProfile(Table(4));
  Step();
  profile->SPANISH();
  profile->isPrinces = true;
  profile->gold = 500;
  profile->sensibility = 2.5f;
  profile->powerUps[4].amount = 7;
  profile->levels[0].stars = 3;
  profile->levels[0].MaxScore = 900;
  Step();
  // Level two must be open beforehand, or finding it locked after the reset would prove nothing.
  ASSERT_TRUE(profile->levels[1].isUnlock);
  // The flag is a request: the next Step carries out the reset and clears the flag.
  profile->reset = true;
  Step();
  EXPECT_FALSE(profile->reset);
  EXPECT_EQ(profile->gold, 0);
  EXPECT_EQ(profile->levels[0].stars, 0);
  EXPECT_EQ(profile->levels[0].MaxScore, 0);
  EXPECT_TRUE(profile->levels[0].isUnlock);
  EXPECT_FALSE(profile->levels[1].isUnlock);
  EXPECT_FLOAT_EQ(profile->sensibility, 1);
  EXPECT_TRUE(profile->firstTimeInGame);
  EXPECT_EQ(profile->powerUps[4].amount, 7);
  EXPECT_FALSE(profile->EN);
  EXPECT_TRUE(profile->isPrinces);
  // The kept values are checked in the store as well, since a reset that wiped the keys would lose
  // them only at the next launch.
  EXPECT_EQ(store().GetInt("Power_4_amount"), 7);
  EXPECT_EQ(store().GetInt("LENGUAGE"), 0);
  EXPECT_EQ(store().GetInt("gold"), 0);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Here");
}

TEST_F(ProfileTest, DuplicateProfileRemovesItselfAndTheFirstSurvivesSceneChanges) {
  engine->scenes().Register("A", [] {});
  engine->scenes().LoadSceneImmediately("A");
  Game_Manager* first = MakeProfile();
  first->gold = 42;
  MakeProfile();
  // The duplicate is gone after this frame. The checks go through first and instance, which must
  // still name the same object.
  Step();
  EXPECT_EQ(Game_Manager::instance.get(), first);
  EXPECT_EQ(FindObjectsOfType<Game_Manager>().size(), 1u);
  engine->scenes().LoadSceneImmediately("A");
  Step();
  ASSERT_TRUE(Game_Manager::instance);
  EXPECT_EQ(Game_Manager::instance->gold, 42);
}

TEST_F(ProfileTest, DisclaimerAcceptSavesAndCancelQuits) {
  MakeProfile();
  Step();
  profile->AceptDisclaimer();
  EXPECT_FALSE(profile->firstTimeInGame);
  EXPECT_TRUE(profile->showSelector);
  // No Step lies between accepting and this read, so AceptDisclaimer has to save by itself rather
  // than leave it to the frame.
  EXPECT_EQ(store().GetInt("firstTimeInGame"), 0);
  profile->CancelDisclaimer();
  EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace wb::test
