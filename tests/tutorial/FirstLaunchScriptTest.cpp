// A fresh first launch played by the menu-drive scripts of tools/menu-drive/
// (keyboard, controller, touch), replayed the way --input-script replays
// them from the splash: the disclaimer, the rescue choice, PLAY, the load
// screen, and the tutorial's first lesson passed by that input alone. A
// script that walks off the game (a moved button, a longer load) fails here.
#include <string>

#include <gtest/gtest.h>

#include "platform/AssetsDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"
#include "tutorial/TutorialStates.h"

namespace wb::test {
namespace {

int LastFrame(const InputScript& s) { return s.events().empty() ? 0 : s.events().back().frame; }

TEST(FirstLaunchScript, EachInputAloneReachesTheTutorialFromPlayAndTurnsTheView) {
  for (const char* name : {"first-keyboard", "first-controller", "first-touch"}) {
    SCOPED_TRACE(name);
    Log::Configure({}, "error");
    TempDir data;
    Engine engine(HeadlessConfig(1, data.path()));
    RegisterGameScenes(engine.scenes());
    const InputScript script = InputScript::Load(AssetsDir().parent_path() / "tools" / "menu-drive" / (std::string(name) + ".txt"));
    ASSERT_TRUE(script.errors().empty()) << script.errors().front().text;
    const int frames = LastFrame(script) + 10;
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(FirstSceneName()));
    InputSystem::Get().PlayScript(script);
    engine.StepFrames(frames);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Level_Tutorial");
    ASSERT_TRUE(TutorialStates::instance);
    EXPECT_EQ(TutorialStates::instance->states, tutorialStates::TEXTOZOOM) << "the view turned: the zoom lesson is on";
    ASSERT_TRUE(Game_Manager::instance);
    EXPECT_FALSE(Game_Manager::instance->isPrinces) << "the king was chosen on the way";
  }
}

}  // namespace
}  // namespace wb::test
