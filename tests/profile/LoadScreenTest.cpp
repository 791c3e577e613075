// The road between scenes: the profile's LoadScene, the load screen's dots,
// start button and focus, pages, refusals, and the splash.
#include "menus/Level.h"
#include "level/LevelManager.h"
#include "platform/ui/EventSystem.h"
#include "profile/LeadScreenHolder.h"
#include "profile/LoadingAnimation.h"
#include "scenes/GameScenes.h"
#include "scenes/LoadScreenScene.h"
#include "tests/profile/ProfileFixture.h"

namespace wb::test {
namespace {

class LoadScreenTest : public ProfileTest {
 protected:
  LoadScreenTest() {
    engine->scenes().Register("LoadScreen", BuildLoadScreenScene);
    engine->scenes().Register("Menu", [] {});
    engine->scenes().Register("Level_2", [] { GameObject::Create("Level2Marker"); });
    engine->scenes().LoadSceneImmediately("Menu");
  }
  // Read afresh on each call, because the instance is null until the load screen has been built
  // and stays null when a scene is refused.
  LoadingAnimation* screen() { return LoadingAnimation::instance.get(); }
  // Dereferences screen(), so call it only once the load screen exists.
  ui::Button* start() { return screen()->startButton.get(); }
  static constexpr int kFramesPerSecond = 60;
};

TEST_F(LoadScreenTest, ProfileHandsTheSceneToTheLoadScreenAndStartLetsItIn) {
  MakeProfile();
  Step();
  profile->LoadScene("Level_2");
  Step();  // the load screen is built at the end of this frame
  ASSERT_EQ(engine->scenes().activeSceneName(), "LoadScreen");
  Step();  // ... and gets the scene name in the next
  ASSERT_TRUE(screen());
  EXPECT_EQ(screen()->sceneToLoad, "Level_2");
  // The ID is the zero-based position in the level table, so Level_2 gives 1.
  EXPECT_EQ(screen()->levelID, 1);
  EXPECT_EQ(screen()->level->text, "\"Level 2\"");
  EXPECT_FALSE(screen()->adviseText->text.empty());
  EXPECT_TRUE(screen()->image->sprite) << "the level's picture";

  // Until the background load has begun (3 s), no start button.
  float opened = engine->time();
  // The cap of 600 frames, ten seconds, turns a load that never begins into a failure at the
  // assertion below instead of an endless loop.
  for (int frames = 0; !screen()->async && frames < 10 * kFramesPerSecond; ++frames) {
    EXPECT_EQ(screen()->state, LoadingAnimation::States::LOADING);
    EXPECT_FALSE(start()->gameObject()->activeSelf());
    Step();
  }
  ASSERT_TRUE(screen()->async);
  // The small allowance below 3 s absorbs float rounding in the engine's time; the upper bound
  // allows two frames, about 0.033 s, for the wait to be noticed.
  EXPECT_GE(engine->time() - opened, 3.0f - 1e-4f);
  EXPECT_LE(engine->time() - opened, 3.0f + 2.0f / kFramesPerSecond);
  EXPECT_EQ(screen()->state, LoadingAnimation::States::LOADING);
  // The change is spread over frames: the load begins, the state follows one frame later, and the
  // button replaces the text by the frame after that. Merging these steps would hide the order.
  Step();
  EXPECT_EQ(screen()->state, LoadingAnimation::States::LOAD) << "one frame after the load began";
  Step();
  EXPECT_TRUE(start()->gameObject()->activeSelf());
  EXPECT_FALSE(screen()->text->gameObject()->activeSelf());
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), start()->gameObject());

  Step(30);
  EXPECT_EQ(engine->scenes().activeSceneName(), "LoadScreen") << "held until start is pressed";
  start()->Press();
  Step(2);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Level_2");
  EXPECT_TRUE(GameObject::Find("Level2Marker"));
  EXPECT_TRUE(Game_Manager::instance) << "the profile survives the change";
}

// The other object carries a real button, so it could hold the focus itself; the load screen must
// still take the selection back within one frame.
TEST_F(LoadScreenTest, FocusReturnsToTheStartButton) {
  MakeProfile();
  Step();
  profile->LoadScene("Level_2");
  Step(2);
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<ui::Button>();
  // 240 frames outlast the 3 s wait and the few frames until the button shows.
  Step(4 * kFramesPerSecond);
  ASSERT_TRUE(start()->gameObject()->activeSelf());
  ui::EventSystem::current().SetSelectedGameObject(other);
  Step();
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), start()->gameObject());
}

TEST_F(LoadScreenTest, LoadingDotsFollowTheTimer) {
  engine->scenes().LoadSceneImmediately("LoadScreen");
  Step();  // first run: the word in the profile's language (English without one)
  struct Case { int frame; const char* shown; };
  // Frames since the first frame step; the timer wraps once it passes 2 s.
  int at = 1;
  // At 60 frames a second the text changes every half second, and each sample falls mid-interval,
  // so a frame's drift does no harm. Frame 45 is 0.75 s, one dot; frame 135 is 2.25 s, which has
  // wrapped to 0.25 s. The first interval shows nothing, but after the wrap it shows the bare
  // word.
  for (Case c : {Case{15, ""}, {45, "Loading."}, {75, "Loading.."}, {105, "Loading..."}, {135, "Loading"},
                 {165, "Loading."}, {195, "Loading.."}}) {
    // Steps only the difference from the last sample, such as 30 frames from 15 to 45, so the
    // timer runs on through all cases.
    Step(c.frame - at);
    at = c.frame;
    EXPECT_EQ(screen()->textToRead, c.shown) << "frame " << c.frame;
    EXPECT_EQ(screen()->text->text, c.shown) << "frame " << c.frame;
  }
}

TEST_F(LoadScreenTest, SceneWithoutAPageShowsEmptyQuotesAndStillLoads) {
  engine->scenes().Register("Bare", [] { GameObject::Create("BareMarker"); });
  MakeProfile();
  Step();
  // The language is set before the load screen is built, so its first run picks the Spanish word.
  profile->SPANISH();
  profile->LoadScene("Bare");
  Step(2);
  EXPECT_EQ(screen()->loadingText, "Cargando");
  EXPECT_EQ(screen()->levelID, -1);
  EXPECT_EQ(screen()->level->text, "\"\"");
  EXPECT_EQ(screen()->addedText->text, " ");
  EXPECT_EQ(screen()->adviseText->text, "");
  EXPECT_FALSE(screen()->image->sprite);
  // 180 frames for the wait, and three more for the load, the state and the button to follow.
  Step(3 * kFramesPerSecond + 3);
  start()->Press();
  Step(2);
  EXPECT_TRUE(GameObject::Find("BareMarker"));
}

TEST_F(LoadScreenTest, EmptyPageForAnUnknownName) {
  LeadScreenHolder holder;
  holder.loadScreens.resize(2);
  holder.loadScreens[0].name = "A";
  holder.loadScreens[1].name = "B";
  // Two pages share one scene name to pin down which of them wins.
  holder.loadScreens[0].sceneName = holder.loadScreens[1].sceneName = "X";
  EXPECT_EQ(holder.GetLevel("X").name, "B") << "the last match";
  LoadScreenData none = holder.GetLevel("Nowhere");
  EXPECT_EQ(none.name, "");
  EXPECT_EQ(none.levelIfNeeded, " ");
  EXPECT_EQ(none.nombreSiNecesario, " ");
  EXPECT_FALSE(none.image);
}

// Level_99 is not registered, so the refusal comes before any scene change: five frames later,
// more than a normal handover takes, no load screen has been built.
TEST_F(LoadScreenTest, UnknownSceneIsRefusedAndTheGameStaysWhereItIs) {
  MakeProfile();
  Step();
  profile->LoadScene("Level_99");
  Step(5);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Menu");
  EXPECT_FALSE(screen());
}

TEST_F(LoadScreenTest, LoadScreenGivenAnUnknownSceneEndsOnAStartButtonThatLeadsBack) {
  // The way back leads to MainMenu, which the fixture does not register.
  engine->scenes().Register("MainMenu", [] { GameObject::Create("MenuMarker"); });
  MakeProfile();
  engine->scenes().LoadSceneImmediately("LoadScreen");
  Step();
  // Init is called directly because the profile's LoadScene would refuse this name before the load
  // screen opened.
  screen()->Init("Nowhere");
  Step(3 * kFramesPerSecond + 3);
  ASSERT_EQ(screen()->state, LoadingAnimation::States::LOAD);
  ASSERT_TRUE(start()->gameObject()->activeSelf());
  start()->Press();
  Step(2);
  EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
}

TEST_F(ProfileTest, SplashFadesIntoTheMainMenu) {
  RegisterGameScenes(engine->scenes());
  ASSERT_EQ(FirstSceneName(), "Splash");
  engine->scenes().LoadSceneImmediately("Splash");
  // Checked at 3 s and again at 6 s, so the change may fall anywhere between without breaking the
  // test.
  Step(3 * 60);
  EXPECT_EQ(engine->scenes().activeSceneName(), "Splash");
  Step(3 * 60);
  EXPECT_EQ(engine->scenes().activeSceneName(), "MainMenu");
  ASSERT_TRUE(Game_Manager::instance);
  EXPECT_EQ(Game_Manager::instance->levels.size(), 31u);
}

// The start paints no level picture; the load screen's showing of one paints
// it once, and the menu, reward and load-screen pictures are that one.
TEST_F(ProfileTest, LevelPicturesArePaintedOnFirstUseAndShared) {
  RegisterGameScenes(engine->scenes());
  engine->scenes().LoadSceneImmediately("Splash");
  Step(2);
  ASSERT_TRUE(Game_Manager::instance);
  // This reference points into the current profile and must not be used after Boot below, which
  // ends that engine; the last check fetches the profile again.
  std::vector<Levelclass>& levels = Game_Manager::instance->levels;
  ASSERT_GE(levels.size(), 3u);
  for (const Levelclass& l : levels) EXPECT_FALSE(l.menuImage.painted()) << l.LevelName;

  Game_Manager::instance->LoadScene("Level_2");
  Step(2);
  ASSERT_EQ(engine->scenes().activeSceneName(), "LoadScreen");
  ASSERT_TRUE(LoadingAnimation::instance);
  ImagePtr shown = LoadingAnimation::instance->image->sprite;
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown, levels[1].menuImage.get());
  EXPECT_EQ(shown, levels[1].rewardImage.get());
  // Must stay ahead of the get() on the same entry below, since that call paints the picture.
  EXPECT_FALSE(levels[2].menuImage.painted()) << "only what is shown";
  EXPECT_EQ(shown->width, 256);
  EXPECT_EQ(shown->height, 144);

  // Each level keeps its own picture, and the same one in every run.
  EXPECT_NE(levels[2].menuImage.get()->rgba, shown->rgba);
  // The pixels are copied for comparison with the next run, whose picture is a different object,
  // so only its contents can match.
  std::vector<std::uint8_t> first = shown->rgba;
  Boot();
  RegisterGameScenes(engine->scenes());
  engine->scenes().LoadSceneImmediately("Splash");
  Step(2);
  ASSERT_TRUE(Game_Manager::instance);
  EXPECT_EQ(Game_Manager::instance->levels[1].menuImage.get()->rgba, first);
}

TEST_F(ProfileTest, MenuToLevelThroughTheLoadScreenAndBack) {
  RegisterGameScenes(engine->scenes());
  engine->scenes().LoadSceneImmediately("MainMenu");
  Step(2);
  // The assertion returns from this lambda only, so after a missing button the test records the
  // failure and carries on with the next step.
  auto press = [](const char* name) {
    GameObject* go = GameObject::Find(name);
    ASSERT_TRUE(go) << name;
    go->GetComponent<ui::Button>()->Press();
  };
  press("Accept");  // the first-launch disclaimer
  EXPECT_FALSE(Game_Manager::instance->firstTimeInGame);
  Step(2);
  press("Princess");  // the rescue choice that follows it
  Game_Manager::instance->tutorialDone = true;  // the first Play's tutorial has its own test
  press("Play");      // the mode selector
  press("Levels");
  press("Level_1");
  Step(2);
  ASSERT_EQ(engine->scenes().activeSceneName(), "LoadScreen");
  Step(4 * 60);
  press("StartButton");
  Step(2);
  ASSERT_EQ(engine->scenes().activeSceneName(), "Level_1");
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level);
  // The win is reached by raising the death count to the level's total, without fighting;
  // WinSaveTest covers real deaths.
  level->zombieDead = static_cast<int>(level->totalZombies.size());  // every zombie of the level down
  Step(17 * 60);  // the win flight, the minigames announced, the stars and the score counted in
  press("WinMenu");
  Step(2);
  ASSERT_EQ(engine->scenes().activeSceneName(), "MainMenu");
  // Winning Level_1, entry 0, unlocks entry 1, which is Level_2.
  EXPECT_TRUE(Game_Manager::instance->levels[1].isUnlock);
  Step(2);
  press("Play");
  press("Levels");
  Step();
  // Checks the menu's own flag as well as the profile's, since the rebuilt menu has to take the
  // unlock over from the profile.
  EXPECT_FALSE(GameObject::Find("Level_2")->GetComponent<Level>()->isLocked) << "the menu shows it open";
}

}  // namespace
}  // namespace wb::test
