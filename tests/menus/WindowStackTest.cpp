/*
 * Drives the main menu with key presses, touches and named buttons, and checks which windows are
 * stacked, which control has the focus and which wears the focus frame. Each test opens the menu
 * first, then alternates input with stepped frames, because the stack, the focus and the frames
 * are read after the engine has run. The window list runs from bottom to top, so its front is the
 * oldest window. One test leaves the windows alone and follows the pooled zombies that walk behind
 * them.
 */
#include "menus/CameraMenu.h"
#include "menus/GamePad_SelectedButton.h"
#include "menus/MenuSpawn.h"
#include "platform/input/Touch.h"
#include "platform/ui/EventSystem.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

TEST_F(MenuTest, FirstLaunchShowsTheDisclaimerAndOnlyItsButtonsCloseIt) {
  OpenMenu(/*firstLaunch=*/true);
  ASSERT_TRUE(profile()->firstTimeInGame);
  EXPECT_EQ(Top(), "DisclaimerWindow");
  EXPECT_EQ(driver.Focused(), "Accept");

  // Three ways to dismiss a window are tried in turn; the touch begins and ends in separate frames
  // so that it counts as a full tap outside.
  PressEscape();
  stack().CloseWindows();
  InputSystem::Get().InjectTouch(0, TouchPhase::Began, {30, 30});
  Step();
  InputSystem::Get().InjectTouch(0, TouchPhase::Ended, {30, 30});
  Step(2);
  EXPECT_EQ(Top(), "DisclaimerWindow") << "cancel, a stray close and a touch outside leave it up";
  EXPECT_EQ(stack().windows.size(), 1u);

  ASSERT_TRUE(Press("Accept", /*finger=*/true));
  Step(2);
  EXPECT_FALSE(profile()->firstTimeInGame);
  EXPECT_FALSE(IsOpen("DisclaimerWindow"));
  EXPECT_EQ(Top(), "RescueSelector") << "the rescue choice follows the disclaimer";

  ASSERT_TRUE(Press("King", /*finger=*/true));
  Step(2);
  EXPECT_FALSE(profile()->isPrinces);
  EXPECT_TRUE(stack().windows.empty());
  EXPECT_EQ(driver.Focused(), "Play");

  // Accepting has already cleared the first-launch flag, so reloading the scene shows that the
  // answer outlives the menu it was given in.
  engine.scenes().LoadSceneImmediately("MainMenu");
  Step(3);
  EXPECT_TRUE(stack().windows.empty()) << "neither the disclaimer nor the choice comes back";
}

TEST_F(MenuTest, CancelWithNothingOpenOpensTheQuitWindowOncePerPress) {
  OpenMenu();
  // The key stays down for ten frames but must act once. If cancel acted on every frame, the
  // second would close the window the first had opened.
  HoldKey(KeyCode::Escape, true);
  Step(10);
  EXPECT_EQ(Top(), "ExitWindow");
  EXPECT_EQ(stack().windows.size(), 1u);
  EXPECT_EQ(driver.Focused(), "ExitNo");
  HoldKey(KeyCode::Escape, false);
  Step();
  PressEscape();
  EXPECT_TRUE(stack().windows.empty()) << "a second press closes it";
  HoldKey(KeyCode::Escape, true);
  Step(5);
  HoldKey(KeyCode::Escape, false);
  Step();
  EXPECT_EQ(Top(), "ExitWindow");
  EXPECT_EQ(stack().windows.size(), 1u);
}

TEST_F(MenuTest, TheRatingWindowAtTheBottomIgnoresCancel) {
  OpenMenu();
  // Cleared only after the menu is open, so the prompt comes up during the next step.
  profile()->valoradoPreguntado = false;
  Step();
  ASSERT_EQ(Top(), "Rate") << "the profile prompts through the menu stack at every launch after the first";
  stack().OpenWindow(Window("Settings"));
  Step();
  // With Rate at the bottom, cancel does not close Settings above it either: three presses leave
  // both windows open.
  for (int i = 0; i < 3; ++i) PressEscape();
  EXPECT_EQ(stack().windows.size(), 2u);
  EXPECT_EQ(stack().windows.front()->name(), "Rate");
  ASSERT_TRUE(Press("SettingsClose"));
  ASSERT_TRUE(Press("RateClose"));
  EXPECT_TRUE(stack().windows.empty()) << "its own buttons still close it";
  Step(3);
  EXPECT_TRUE(stack().windows.empty()) << "after \"later\" it is not asked again in this run";
}

TEST_F(MenuTest, FocusReturnsToTheButtonThatOpenedANestedWindow) {
  OpenMenu();
  ASSERT_TRUE(Press("Play"));
  EXPECT_EQ(Top(), "ModeSelector") << "the missing tutorial scene is refused; the window still opens";
  EXPECT_EQ(driver.Focused(), "Levels");
  // Down and back up ends on Levels again, so Return opens the level list from the control that
  // must regain the focus later.
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "Minigames");
  driver.PressKey(KeyCode::UpArrow);
  driver.PressKey(KeyCode::Return);
  EXPECT_EQ(Top(), "LevelSelector");
  PressEscape();
  EXPECT_EQ(Top(), "ModeSelector");
  EXPECT_EQ(driver.Focused(), "Levels");
  PressEscape();
  EXPECT_TRUE(stack().windows.empty());
  EXPECT_EQ(driver.Focused(), "Play");
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
}

// Keyboard and controller players see where the focus is: a frame round the
// focused control, and round no other.
TEST_F(MenuTest, OnlyTheFocusedControlWearsTheFocusFrame) {
  OpenMenu();
  ASSERT_TRUE(Press("Play"));
  // A missing object, component or frame also reads as unframed, so a false result alone proves
  // little. Each name is therefore also expected to be framed at some point in the test.
  auto framed = [](const char* name) {
    GameObject* go = GameObject::Find(name);
    auto* focus = go ? go->GetComponentInChildren<GamePad_SelectedButton>(true) : nullptr;
    return focus && focus->frame() && focus->frame()->activeInHierarchy();
  };
  ASSERT_EQ(driver.Focused(), "Levels");
  Step();
  EXPECT_TRUE(framed("Levels"));
  EXPECT_FALSE(framed("Minigames"));
  driver.PressKey(KeyCode::DownArrow);
  Step();
  EXPECT_FALSE(framed("Levels"));
  EXPECT_TRUE(framed("Minigames"));
}

TEST_F(MenuTest, TouchingEmptySpaceKeepsAControlFocused) {
  OpenMenu();
  ASSERT_EQ(driver.Focused(), "Play");
  // The focus is moved off Play, where the menu starts, so that falling back to the default cannot
  // pass for keeping the focus.
  driver.PressKey(KeyCode::RightArrow);
  ASSERT_EQ(driver.Focused(), "ShopButton");
  InputSystem::Get().InjectTouch(3, TouchPhase::Began, {960, 800});  // the sky
  Step();
  InputSystem::Get().InjectTouch(3, TouchPhase::Ended, {960, 800});
  Step();
  EXPECT_EQ(driver.Focused(), "ShopButton");
  // Whatever clears the focus (a touch, a control switched off), the stack gives it back.
  ui::EventSystem::current().SetSelectedGameObject(nullptr);
  Step();
  EXPECT_EQ(driver.Focused(), "ShopButton");
}

TEST_F(MenuTest, ZombiesWalkTheVillageFromTheSpawnerPool) {
  OpenMenu();
  auto* spawn = GameObject::Find("MenuSpawn")->GetComponent<MenuSpawn>();
  ASSERT_EQ(spawn->poolObject.size(), static_cast<std::size_t>(spawn->poolSize));
  Step(60 * 12);
  int walking = 0;
  for (auto& z : spawn->poolObject)
    if (z && z->activeSelf()) ++walking;
  // At least two zombies are out, yet at least one still waits in the pool.
  EXPECT_GE(walking, 2);
  EXPECT_LT(walking, spawn->poolSize);
  // The first one out reaches the well and goes back to the pool.
  GameObject* first = nullptr;
  // Takes the first active zombie in pool order. The raw pointer stays usable because a finished
  // zombie is switched off rather than destroyed.
  for (auto& z : spawn->poolObject)
    if (z && z->activeSelf() && !first) first = z.get();
  ASSERT_TRUE(first);
  Vector3 start = first->transform()->position();
  Step(60);
  EXPECT_GT(Vec3::Distance(first->transform()->position(), start), 0.5f) << "it walks";
  // Steps up to 3600 frames, stopping as soon as the zombie is inactive, which is how its return
  // to the pool shows.
  for (int i = 0; i < 60 * 60 && first->activeSelf(); ++i) Step();
  EXPECT_FALSE(first->activeSelf());
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// Climbs from the object through its parents, so the window itself counts as inside. A null object
// gives false, which makes a lost focus fail the check.
bool Inside(GameObject* go, GameObject* window) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == window) return true;
  return false;
}

// Arrows pressed against the edges of the top window leave the focus on one of
// its own controls: never on one of the window under it, nor on nothing.
TEST_F(MenuTest, ArrowsKeepTheFocusInsideTheTopWindow) {
  OpenMenu();
  ASSERT_TRUE(Press("Play"));
  driver.PressKey(KeyCode::Return);  // LEVELS
  Step(24);
  ASSERT_EQ(Top(), "LevelSelector");
  driver.PressKey(KeyCode::RightArrow);  // level 2, locked
  driver.PressKey(KeyCode::Return);
  Step(24);
  ASSERT_EQ(Top(), "LockedLevel");
  // Down comes again at the end, to be tried after the sideways moves as well.
  for (KeyCode arrow : {KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow}) {
    SCOPED_TRACE(KeyName(arrow));
    driver.PressKey(arrow);
    Step(2);
    EXPECT_TRUE(Inside(ui::EventSystem::current().currentSelectedGameObject(), stack().topWindow()))
        << "focus on [" << driver.Focused() << "]";
  }
  driver.PressKey(KeyCode::Return);
  Step(24);
  EXPECT_EQ(Top(), "LevelSelector") << "OK still had the focus";
}

}  // namespace
}  // namespace wb::test

namespace wb::test {
namespace {

// Whatever window a keyboard or controller player opens, the control that has
// the focus wears the frame, and so does the one an arrow moves it to.
TEST_F(MenuTest, TheFocusIsFramedOnEveryWindowAndAfterAnArrow) {
  OpenMenu();
  // Looks at the focused object itself, not its children; having no focus counts as unframed.
  auto framed = [] {
    GameObject* go = ui::EventSystem::current().currentSelectedGameObject();
    auto* focus = go ? go->GetComponent<GamePad_SelectedButton>() : nullptr;
    return focus && focus->frame() && focus->frame()->activeInHierarchy();
  };
  // Each path lists the buttons to press in order, and its last one names the trace.
  const std::vector<std::vector<const char*>> paths = {{"Play", "Levels"},
                                                       {"Play", "Minigames"},
                                                       {"SettingsButton"},
                                                       {"SettingsButton", "MoreSettingsButton"},
                                                       {"SettingsButton", "MoreSettingsButton", "ControlsButton"}};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.back());
    for (const char* b : path) ASSERT_TRUE(Press(b)) << b;
    Step();
    EXPECT_TRUE(framed()) << "first focus on [" << driver.Focused() << "]";
    driver.PressKey(KeyCode::RightArrow);
    Step();
    EXPECT_TRUE(framed()) << "after an arrow on [" << driver.Focused() << "]";
    // Backs out to the bare menu before the next path. The empty check matters because Escape with
    // nothing open would bring up the quit window.
    for (int i = 0; i < 4 && !stack().windows.empty(); ++i) {
      PressEscape();
      Step(24);
    }
  }
}

}  // namespace
}  // namespace wb::test
