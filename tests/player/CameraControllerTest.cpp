// The aiming rig: drag to degrees, pitch limits, zoom toggle, fingers on controls.
#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

// Turns injected touches, mouse, keys and buttons into aiming, and reads the outcome from the
// rig's aim component, its camera and its bow. Each test builds a rig, injects input and steps
// frames before it compares yaw, pitch, zoom, field of view or button alpha. Yaw and zoom state
// answer at once, while the rig's rotation, the camera's placement and the button fades ease in
// over many frames, so those checks wait seconds or use looser bounds. Drag is the shared gesture;
// it never lifts its finger, which the two-finger test relies on.
class CameraTest : public ArcheryTest {
 protected:
  // Finger 0 goes down, then moves `dx` pixels right in the next frame.
  void Drag(int finger, Vector2 from, float dx) {
    input.InjectTouch(finger, TouchPhase::Began, from);
    Step();
    // The move needs its own frame after the touch begins, so that there is an earlier position to
    // measure the 10 pixels from.
    input.InjectTouch(finger, TouchPhase::Moved, from + Vector2(dx, 0));
    Step();
  }
};

struct DragCase {
  bool zoomed;
  float degrees;
};

class CameraDrag : public CameraTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CameraDrag, TenPixelsTurnTheRigByTheSensitivityBeforeSmoothing) {
  MakeRig();
  Step();
  // Set before the drag so that zoom is already on when the finger moves. Ten pixels give 6.9
  // degrees unzoomed (0.69 a pixel) and 2.76 zoomed, which is 40 percent of that.
  rig.aim->zoomInput = GetParam().zoomed;
  Drag(0, {600, 500}, 10);
  EXPECT_NEAR(rig.aim->yaw, GetParam().degrees, 1e-4f);
  EXPECT_EQ(rig.aim->zoom, GetParam().zoomed);
  // Smoothing: the rig has started to turn but not all the way yet.
  float turned = rig.rig->transform()->eulerAngles().y;
  EXPECT_GT(turned, 0.0f);
  // The yaw asked for is reached in the frame of the move, but the transform only eases towards
  // it, so it must lie strictly between 0 and the full angle.
  EXPECT_LT(turned, GetParam().degrees);
}

INSTANTIATE_TEST_SUITE_P(Zoom, CameraDrag, ::testing::Values(DragCase{false, 6.9f}, DragCase{true, 2.76f}));

struct PitchCase {
  const char* key;
  bool invertY;
  float limit;
};

class CameraPitch : public CameraTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(CameraPitch, StaysWithinItsLimitsWhateverTheInput) {
  MakeRig();
  rig.aim->invertY = GetParam().invertY;
  input.InjectKey(GetParam().key, true);
  float seen = 0;
  // 120 frames are two seconds with the key held, enough to run from level to either limit. The
  // range is checked in every frame, so a brief overshoot fails even if the last value is right.
  for (int i = 0; i < 120; ++i) {
    Step();
    EXPECT_GE(rig.aim->pitch, -40.0f);
    EXPECT_LE(rig.aim->pitch, 85.0f);
    seen = rig.aim->pitch;
  }
  // The last pitch must equal the limit itself: staying in range would also hold for a view that
  // never moved.
  EXPECT_FLOAT_EQ(seen, GetParam().limit);
}

// Up looks up (negative pitch) unless inverted.
INSTANTIATE_TEST_SUITE_P(Keys, CameraPitch,
                         ::testing::Values(PitchCase{"up", false, -40}, PitchCase{"down", false, 85},
                                           PitchCase{"up", true, 85}));

TEST_F(CameraTest, AFingerOnAControlDoesNotTurnTheViewButASecondFingerElsewhereDoes) {
  MakeRig({0, 0, 0}, true);
  Step();
  const Vector2 onShoot{1720, 200};  // the shoot button, bottom right
  Drag(0, onShoot, 10);
  EXPECT_FLOAT_EQ(rig.aim->yaw, 0.0f);

  // Finger 0 is still down on the shoot button here, so both fingers are on the screen at once.
  input.InjectTouch(1, TouchPhase::Began, {600, 500});
  Step();
  // Finger 0 was left at 10 pixels from its start, so this is 20 more; if they counted, they would
  // add 13.8 degrees to the 6.9 that finger 1 earns.
  input.InjectTouch(0, TouchPhase::Moved, onShoot + Vector2(30, 0));
  input.InjectTouch(1, TouchPhase::Moved, {610, 500});
  Step();
  EXPECT_NEAR(rig.aim->yaw, 6.9f, 1e-4f);
}

TEST_F(CameraTest, Fire3TogglesZoomAndTheCameraSettlesOnEachPlacement) {
  MakeRig();
  Step();
  input.InjectButton("Fire3", true);
  Step();
  // Zoom has to outlast the release: the button flips the state when pressed, and letting go must
  // not flip it back during the four seconds of settling.
  input.InjectButton("Fire3", false);
  StepSeconds(4);
  EXPECT_TRUE(rig.aim->zoom);
  EXPECT_NEAR(rig.camera->fieldOfView, 30.0f, 0.05f);
  Vector3 zoomed = rig.aim->positionZoom->transform()->localPosition();
  // The zoomed placement is read from the rig's own marker object rather than written here as
  // numbers; the unzoomed placement is the local origin.
  EXPECT_NEAR(Vec3::Distance(rig.camera->transform()->localPosition(), zoomed), 0.0f, 0.01f);

  input.InjectButton("Fire3", true);
  Step();
  input.InjectButton("Fire3", false);
  StepSeconds(4);
  EXPECT_FALSE(rig.aim->zoom);
  EXPECT_NEAR(rig.camera->fieldOfView, 60.0f, 0.05f);
  EXPECT_NEAR(Vec3::Magnitude(rig.camera->transform()->localPosition()), 0.0f, 0.01f);
}

TEST_F(CameraTest, AStickTurnsByItsSpeedAndFadesTheButtonsUntilTheScreenIsTouched) {
  MakeRig({0, 0, 0}, true);
  Step();
  input.InjectKey("right", true);
  Step();
  // One frame is 1/60 s, so 150 degrees a second comes to 2.5 degrees.
  EXPECT_NEAR(rig.aim->yaw, 150.0f / 60, 1e-4f);  // full tilt: 150 degrees a second
  StepSeconds(3);
  EXPECT_TRUE(rig.aim->gamepad);
  EXPECT_NEAR(rig.aim->shootButton->color.a, 0.0f, 0.01f);
  EXPECT_NEAR(rig.aim->zoomButton->color.a, 0.0f, 0.01f);
  input.InjectKey("right", false);
  StepSeconds(1);  // the smoothed axis settles back to 0

  // The finger goes down and stays still: contact alone has to bring the buttons back, with no
  // drag.
  input.InjectTouch(0, TouchPhase::Began, {600, 500});
  StepSeconds(3);
  EXPECT_TRUE(rig.aim->touch);
  EXPECT_NEAR(rig.aim->powerUpsButton->color.a, 1.0f, 0.01f);
}

TEST_F(CameraTest, TheThumbControlsShowOnlyWhileTouchIsTheLastInputUsed) {
  MakeRig({0, 0, 0}, true);
  struct Case { const char* what; std::function<void()> press, release; };
  // Each case has two halves run in separate frames. For motion they are two different positions,
  // so the pointer really travels between them.
  const Case cases[] = {
      {"mouse motion", [&] { input.InjectMouseMove({300, 300}); }, [&] { input.InjectMouseMove({320, 310}); }},
      {"mouse click", [&] { input.InjectMouseButton(0, true, {900, 200}); }, [&] { input.InjectMouseButton(0, false, {900, 200}); }},
      {"a key", [&] { input.InjectKey("q", true); }, [&] { input.InjectKey("q", false); }},
  };
  for (const Case& c : cases) {
    // A tap puts the buttons back to full alpha before each case, since the case before it has
    // faded them out.
    input.InjectTouch(0, TouchPhase::Began, {600, 500});
    Step();
    input.InjectTouch(0, TouchPhase::Ended, {600, 500});
    StepSeconds(3);
    // Without this check a case could pass on buttons that had never come back.
    ASSERT_NEAR(rig.aim->shootButton->color.a, 1.0f, 0.01f) << c.what;
    c.press();
    Step();
    c.release();
    StepSeconds(3);
    EXPECT_NEAR(rig.aim->shootButton->color.a, 0.0f, 0.01f) << c.what;
    EXPECT_NEAR(rig.aim->powerUpsButton->color.a, 0.0f, 0.01f) << c.what;
  }
}

TEST_F(CameraTest, AHeldZoomControlZoomsOnlyWhileHeld) {
  MakeRig();
  Step();
  input.InjectMouseButton(1, true, {960, 540});
  StepSeconds(0.5f);
  EXPECT_TRUE(rig.aim->zoom);
  // Half a second is too short to count on the view having settled, so the test asks only that it
  // has begun to narrow.
  EXPECT_LT(rig.camera->fieldOfView, 60.0f);
  input.InjectMouseButton(1, false, {960, 540});
  Step();
  EXPECT_FALSE(rig.aim->zoom);
  // Sensitivity returns in the frame of the release, without waiting for the field of view to
  // widen again.
  EXPECT_FLOAT_EQ(rig.aim->sensibility, rig.aim->initSensibility);
}

TEST_F(CameraTest, APausedLevelNeitherTurnsNorZooms) {
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  MakeRig();
  Step();
  level->pause = true;
  rig.aim->zoomInput = true;
  Quaternion before = rig.rig->transform()->rotation();
  // Unpaused, a second of this key would turn the view by up to 150 degrees, so a yaw of exactly 0
  // shows that the pause held it.
  input.InjectKey("right", true);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(rig.aim->yaw, 0.0f);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60.0f);
  EXPECT_LT(Quat::Angle(before, rig.rig->transform()->rotation()), 1e-3f);
}

TEST_F(CameraTest, WithNothingUnderTheCrosshairTheBowPointsFiftyUnitsAhead) {
  MakeRig();
  Step(2);
  Transform* cam = rig.camera->transform();
  Vector3 bowPos = rig.bow->transform()->position();
  Vector3 aim = bowPos + 50.0f * cam->forward();
  // The aim point is laid out from the bow, but the direction is taken from the rig's position, so
  // the bow's offset counts. Half a unit sideways over 50 tilts the result by about 0.57 degrees,
  // well beyond the 0.05 allowed.
  Vector3 expected = Vec3::Normalize(aim - rig.rig->transform()->position());
  EXPECT_LT(Vec3::Angle(rig.bow->transform()->forward(), expected), 0.05f);
}

}  // namespace
}  // namespace wb::test
