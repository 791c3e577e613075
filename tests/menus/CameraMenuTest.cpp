/*
 * Opens and closes menu windows through the window stack and checks where the main camera ends up.
 * A window with a post makes the camera glide there, and closing it sends the camera back to the
 * overview post; a window without one leaves it still.
 */
#include "menus/CameraMenu.h"
#include "platform/render/Camera.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

class CameraMenuTest : public MenuTest {
 protected:
  CameraMenu& camera() { return *stack().GetComponent<CameraMenu>(); }
  Transform& cam() { return *Camera::main()->transform(); }
  // The glide may end a little off, so position and angle are compared with a tolerance.
  bool AtPost(GameObject* post) {
    return Vec3::Distance(cam().position(), post->transform()->position()) < 0.05f &&
           Quat::Angle(cam().rotation(), post->transform()->rotation()) < 1;
  }
  static constexpr int kGlideFrames = 8 * 60;
};

TEST_F(CameraMenuTest, GlidesToThePostOfEachWindowAndBack) {
  OpenMenu();
  GameObject* overview = camera().menu.get();
  ASSERT_TRUE(AtPost(overview));
  for (const char* name : {"ModeSelector", "LevelSelector", "Settings", "Information", "Shop", "Minigame", "MoreGames"}) {
    SCOPED_TRACE(name);
    GameObject* post = camera().PostFor(name);
    ASSERT_TRUE(post);
    stack().OpenWindow(Window(name));
    // Early enough to catch the camera still under way; a jump would already be at the post.
    Step(20);
    EXPECT_TRUE(camera().canMove);
    EXPECT_FALSE(AtPost(post)) << "a glide, not a jump";
    Step(kGlideFrames);
    EXPECT_TRUE(AtPost(post));
    EXPECT_FALSE(camera().canMove);
    stack().CloseWindows();
    Step(kGlideFrames);
    EXPECT_TRUE(AtPost(overview));
    EXPECT_EQ(camera().actualPos, " ");
  }
}

TEST_F(CameraMenuTest, AWindowWithoutAPostLeavesTheCameraWhereItIs) {
  OpenMenu();
  const Vector3 before = cam().position();
  stack().OpenWindow(Window("ExitWindow"));
  Step(60);
  EXPECT_EQ(cam().position(), before);
}

TEST_F(CameraMenuTest, ComingBackFromAMinigameReopensTheMinigameSelector) {
  // The first load provides the profile to set the flags on. They have to survive into the second
  // load, which rebuilds the window stack from them.
  engine.scenes().LoadSceneImmediately("MainMenu");
  profile()->firstTimeInGame = false;
  profile()->backingMinigame = true;
  profile()->valoradoPreguntado = true;
  engine.scenes().LoadSceneImmediately("MainMenu");
  Step(2);
  ASSERT_EQ(stack().windows.size(), 2u);
  EXPECT_EQ(stack().windows[0]->name(), "ModeSelector");
  EXPECT_EQ(stack().windows[1]->name(), "Minigame");
  Step(kGlideFrames);
  EXPECT_TRUE(AtPost(camera().minigameSelector.get()));
  PressEscape();
  EXPECT_EQ(driver.Focused(), "Minigames") << "closing it hands the focus to the button that leads there";
}

}  // namespace
}  // namespace wb::test
