// Latching, axes, controllers and touches through the injection path.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestWorld.h"

namespace wb {
namespace {

// Injects raw key, mouse, controller and touch events and reads them back through the Input
// queries that game code uses. Injected events are gathered until Step, which turns them into the
// state of one frame: held keys, one-frame edges, axis values and touch phases. Tests therefore
// inject first, step, then ask, and several events before one Step land in the same frame. The
// config tests at the end need no engine and check how binding tables are parsed and completed
// from the built-in one.
class InputTest : public test::EngineTest {
 protected:
  InputSystem& in = InputSystem::Get();
};

TEST_F(InputTest, KeyEdgesLastOneFrameAndATapInsideOneFrameIsSeen) {
  in.InjectKey("Escape", true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey("escape"));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  in.InjectKey(KeyCode::Escape, false);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  // Press and release fall before the same Step. Both edges must be reported in that frame, or a
  // quick tap would be lost.
  in.InjectKey(KeyCode::Return, true);
  in.InjectKey(KeyCode::Return, false);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
  EXPECT_TRUE(Input::GetButtonDown("Submit"));
}

TEST_F(InputTest, KeyNamesCoverKeyboardMouseAndControllers) {
  struct Case { const char* name; KeyCode key; };
  // Controller 0 stands for any controller, as in "joystick button 7", while numbered ones start
  // at 1. A controller or button number out of range gives None instead of some other key.
  for (Case c : {Case{"escape", KeyCode::Escape}, {"Return", KeyCode::Return}, {"UpArrow", KeyCode::UpArrow},
                 {"up", KeyCode::UpArrow}, {"F12", KeyCode::F12}, {"z", KeyCode::Z}, {"left shift", KeyCode::LeftShift},
                 {"mouse 1", MouseKey(1)}, {"joystick button 7", JoystickKey(0, 7)},
                 {"joystick 2 button 3", JoystickKey(2, 3)}, {"joystick 9 button 3", KeyCode::None},
                 {"joystick 1 button 20", KeyCode::None}, {"nonsense", KeyCode::None}})
    EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

// Keys ease at sensitivity 3 / s and fall back at gravity 3 / s; 1/60 s frames.
TEST_F(InputTest, KeyAxisEasesInAndOutAndSnapsWhenReversed) {
  struct Row { KeyCode key; bool down; int frames; float axis; float raw; };
  // The rows run on from one another without a reset. One frame adds 3 / 60 = 0.05, nine more make
  // 0.5, and twenty more would give 1.5 but stop at 1. Five frames of release take off 0.25,
  // leaving 0.75. The left key then starts from 0 and reaches -0.05, and one frame of release
  // brings it back to 0.
  const Row rows[] = {
      {KeyCode::RightArrow, true, 1, 0.05f, 1},   {KeyCode::RightArrow, true, 9, 0.5f, 1},
      {KeyCode::RightArrow, true, 20, 1.0f, 1},   {KeyCode::RightArrow, false, 5, 0.75f, 0},
      {KeyCode::LeftArrow, true, 1, -0.05f, -1},  // snap: reversing starts from 0
      {KeyCode::LeftArrow, false, 1, 0.0f, 0},
  };
  // Indexed by key code, so the codes used in the rows must stay below 512.
  bool held[512] = {};
  for (const Row& r : rows) {
    // Rows that go on holding a key send no second press; only a change of state is injected.
    if (held[static_cast<int>(r.key)] != r.down) in.InjectKey(r.key, r.down);
    held[static_cast<int>(r.key)] = r.down;
    Step(r.frames);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), r.axis, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), r.raw);
  }
}

TEST_F(InputTest, StickAxesUseTheDeadZoneAndInvertVertical) {
  in.InjectControllerAdded(7, "Pad");
  // What lies past the dead zone is stretched back to the full range: with a dead zone of 0.19,
  // (0.595 - 0.19) / (1 - 0.19) = 0.5. Down is positive on the stick and negative on the axis.
  in.InjectControllerAxis(7, 1, 0.595f);  // stick pushed down half way past the dead zone
  in.InjectControllerAxis(7, 0, 0.1f);    // inside the dead zone
  in.InjectControllerAxis(7, 5, 0.8f);
  Step();
  EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -0.5f, 1e-4f);
  EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-4f);  // sticks are not eased
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_GT(Input::GetAxisRaw("RT"), 0);
  EXPECT_EQ(Input::GetAxisRaw("LT"), 0);
  // The return value tells whether the axis name is known. The injected value wins over the stick,
  // which still rests inside its dead zone.
  EXPECT_TRUE(in.InjectAxis("Horizontal", -1));
  EXPECT_FALSE(in.InjectAxis("NoSuchAxis", 1));
  Step();
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
}

TEST_F(InputTest, MouseMotionFeedsDeltaAndMouseAxes) {
  // Gives the pointer a known start, so the next move has (100, 100) to be measured from.
  in.InjectMouseMove({100, 100});
  Step();
  in.InjectMouseMove({130, 90});
  Step();
  EXPECT_EQ(Input::mouseDelta(), Vector2(30, -10));
  // Mouse axes are the pixel delta times 0.1: 30 gives 3 and -10 gives -1.
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
  Step();
  EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
  // A button event carries its own place, so the pointer moves there without a separate move
  // event.
  in.InjectMouseButton(1, true, {5, 5});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
}

TEST_F(InputTest, ControllerHotPlugNumbersControllersAndReleasesTheirButtons) {
  in.InjectControllerAdded(40, "Pad A");
  in.InjectControllerAdded(41, "Pad B");
  Step();
  ASSERT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"Pad A", "Pad B"}));

  // Events use the id given on connection, queries use the player number: id 41 came second and so
  // is joystick 2. The form without a number answers for any controller.
  in.InjectControllerButton(41, 0, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown("joystick 2 button 0"));
  EXPECT_TRUE(Input::GetKeyDown("joystick button 0"));
  EXPECT_FALSE(Input::GetKey("joystick 1 button 0"));
  EXPECT_TRUE(Input::GetButton("Fire1"));

  // Removing the first leaves its number free; the second keeps its own.
  in.InjectControllerRemoved(40);
  Step();
  // The freed place stays as an empty name, so a name's index plus one is still its player number.
  // With the last controller gone the list is empty, not a row of blanks.
  EXPECT_EQ(Input::GetJoystickNames(), (std::vector<std::string>{"", "Pad B"}));
  EXPECT_TRUE(Input::GetKey("joystick 2 button 0"));

  // The button is still held here and no release is injected; removing the controller has to
  // produce the key-up itself, or Fire1 would stay down.
  in.InjectControllerRemoved(41);
  Step();
  EXPECT_TRUE(Input::GetJoystickNames().empty());
  EXPECT_TRUE(Input::GetKeyUp("joystick button 0"));
  EXPECT_FALSE(Input::GetButton("Fire1"));

  in.InjectControllerAdded(42, "Pad C");  // takes the lowest free number again
  in.InjectControllerButton(42, 1, true);
  Step();
  EXPECT_TRUE(Input::GetKeyDown("joystick 1 button 1"));
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesWithDeltas) {
  in.InjectTouch(3, TouchPhase::Began, {100, 200});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  in.InjectTouch(3, TouchPhase::Moved, {110, 190});
  // Two moves in one frame become one. The delta runs from the last frame's place, (125 - 100, 195
  // - 200) = (25, -5), not from the move before it.
  in.InjectTouch(3, TouchPhase::Moved, {125, 195});
  in.InjectTouch(5, TouchPhase::Began, {900, 500});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(25, -5));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  in.InjectTouch(3, TouchPhase::Ended, {125, 195});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  // An ended touch is listed for one frame and then dropped, which shifts finger 5 from index 1 to
  // 0. An index is no lasting identity; fingerId is.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);

  // A tap shorter than a frame is still seen: Began, then Ended.
  in.InjectTouch(8, TouchPhase::Began, {1, 1});
  // A touch has one phase per frame, so unlike a key tap the two events cannot share a frame:
  // Ended waits for the next Step.
  in.InjectTouch(8, TouchPhase::Ended, {1, 1});
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
  // One input of each kind is held, so a kind that the release skipped would show up below.
  in.InjectControllerAdded(1, "Pad");
  in.InjectKey(KeyCode::W, true);
  in.InjectControllerButton(1, 0, true);
  in.InjectControllerAxis(1, 0, 1);
  in.InjectTouch(2, TouchPhase::Began, {5, 5});
  Step();
  in.InjectReleaseAll();
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_FALSE(Input::GetKey("joystick button 0"));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  ASSERT_EQ(Input::touchCount(), 1);
  // Canceled, not Ended, so that game code can tell a forced release from a finger being lifted.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetJoystickNames().size(), 1u);  // still connected
}

TEST(InputConfigTest, BadTablesAreRejectedWithAReason) {
  InputConfig c;
  std::string error;
  EXPECT_FALSE(InputConfig::Parse("{ not json", c, &error));
  // Well-formed JSON with an unknown key name still fails the parse, and the error must quote that
  // name so the entry can be found.
  EXPECT_FALSE(InputConfig::Parse(R"({"buttons":[{"name":"Fire1","keys":["no such key"]}]})", c, &error));
  EXPECT_NE(error.find("no such key"), std::string::npos);
  ASSERT_TRUE(InputConfig::Parse(R"({"buttons":[{"name":"Fire9","keys":["q"]}]})", c, &error));
  // A section that is given replaces the built-in list instead of adding to it, so Fire9 is the
  // only button.
  ASSERT_EQ(c.buttons.size(), 1u);
  EXPECT_EQ(c.buttons[0].keys, std::vector<KeyCode>{KeyCode::Q});
  EXPECT_FALSE(c.axes.empty());  // sections left out keep the built-in table
  EXPECT_EQ(c.ControllerButton("b"), 1);
}

TEST(InputConfigTest, ShippedTableLoadsAndMatchesTheBuiltInNames) {
  test::TempDir dir;
  // With no file there the built-in table comes back, which serves as the reference for the
  // shipped one.
  InputConfig missing = InputConfig::LoadOrDefaults(dir.path() / "absent.json");
  InputConfig shipped = InputConfig::LoadOrDefaults(WALLBOW_ASSETS_DIR "/input.json");
  // Must stop the test on a mismatch, because the loop below uses one index for both lists. Axes
  // are compared by position, so their order has to agree too.
  ASSERT_EQ(shipped.axes.size(), missing.axes.size());
  for (std::size_t i = 0; i < shipped.axes.size(); ++i) EXPECT_EQ(shipped.axes[i].name, missing.axes[i].name);
  // Both button lists are sorted first, so the shipped file may name its buttons in another order.
  std::sort(shipped.controllerButtons.begin(), shipped.controllerButtons.end());
  std::sort(missing.controllerButtons.begin(), missing.controllerButtons.end());
  EXPECT_EQ(shipped.controllerButtons, missing.controllerButtons);
}

}  // namespace
}  // namespace wb
