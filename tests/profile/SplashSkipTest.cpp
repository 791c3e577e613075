// After the first launch a key, click or touch skips the splash's wait.
#include "platform/input/InputSystem.h"
#include "scenes/GameScenes.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

enum class Press { Key, Click, Touch };

// Seconds until the main menu is in, with `press` at a quarter of a second; -1 past 3 s.
float MenuAfter(Engine& engine, Press press) {
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately("Splash");
  engine.StepFrames(15);
  InputSystem& input = InputSystem::Get();
  switch (press) {
    case Press::Key: input.InjectKey(KeyCode::Space, true); break;
    case Press::Click: input.InjectMouseButton(0, true, {400, 300}); break;
    case Press::Touch: input.InjectTouch(0, TouchPhase::Began, {400, 300}); break;
  }
  for (int frame = 15; frame < 3 * 60; ++frame) {
    engine.StepFrames(1);
    if (engine.scenes().activeSceneName() == "MainMenu") return frame / 60.0f;
  }
  return -1;
}

TEST_F(ProfileTest, AfterTheFirstLaunchAKeyAClickOrATouchSkipsTheSplash) {
  for (Press press : {Press::Key, Press::Click, Press::Touch}) {
    SCOPED_TRACE(static_cast<int>(press));
    TempDir dir;
    Boot(dir.path());
    EXPECT_LT(MenuAfter(*engine, press), 0) << "the first launch shows the whole splash";
    // The player accepts the disclaimer, and comes back another day.
    ASSERT_TRUE(Game_Manager::instance);
    Game_Manager::instance->AceptDisclaimer();
    Step();
    Boot(dir.path());
    float menu = MenuAfter(*engine, press);
    EXPECT_GT(menu, 0) << "the menu came in before the splash's 3 s";
  }
}

}  // namespace
}  // namespace wb::test
