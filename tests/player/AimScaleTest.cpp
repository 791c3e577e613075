// Desktop aiming: the mouse's own degrees a pixel and the stick's curve,
// both eased while zoomed, and the profile's invert-look.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "player/PointerCapture.h"
#include "profile/Game_Manager.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

class AimScaleTest : public ArcheryTest {
 protected:
  void Ready(bool zoomed) {
    MakeRig();
    rig.rig->AddComponent<PointerCapture>();
    Step();
    rig.aim->zoomInput = zoomed;
    StepSeconds(1);  // the zoom settles
  }
  // A stick value that reads as `tilt` past the input table's dead zone.
  void Tilt(float tilt) {
    float dead = 0;
    for (const AxisConfig& a : input.config().axes)
      if (a.name == "Horizontal") dead = a.dead;
    input.InjectAxis("Horizontal", tilt == 0 ? 0.0f : dead + (1 - dead) * tilt);
  }
};

struct MouseCase {
  float degreesPerPixel;  // the profile's setting; 0: no profile, the default
  bool zoomed;
  float degrees;          // for a 10 pixel move
};

class MouseScale : public AimScaleTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseScale, TenPixelsTurnByTheMouseScaleAndLessWhileZoomed) {
  const MouseCase& c = GetParam();
  if (c.degreesPerPixel > 0) {
    auto* profile = GameObject::Create("Game_Manager")->AddComponent<Game_Manager>();
    profile->mouseSensitivity = c.degreesPerPixel;
  }
  Ready(c.zoomed);
  ASSERT_TRUE(Input::cursorLocked());
  input.InjectMouseDelta({10, 0});
  Step();
  EXPECT_NEAR(rig.aim->yaw, c.degrees, 1e-4f);
}

// A 10 pixel flick is under a degree: a head at 30 m (about half a degree) is a few pixels wide.
INSTANTIATE_TEST_SUITE_P(Settings, MouseScale,
                         ::testing::Values(MouseCase{0, false, 0.8f}, MouseCase{0, true, 0.32f},
                                           MouseCase{0.2f, false, 2.0f}, MouseCase{0.2f, true, 0.8f}));

struct StickCase {
  float tilt;  // past the dead zone
  bool zoomed;
  float degreesPerFrame;
};

class StickCurve : public AimScaleTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickCurve, TheTiltIsSquaredSoSmallTiltsMakeFineCorrections) {
  const StickCase& c = GetParam();
  Ready(c.zoomed);
  Tilt(c.tilt);
  Step();
  EXPECT_NEAR(rig.aim->yaw, c.degreesPerFrame, 1e-3f);
  // The bot asks for its turn through the same curve: asking for the turn read back gives it again.
  EXPECT_NEAR(rig.aim->StickTurn(rig.aim->StickForTurn(c.degreesPerFrame)) * rig.aim->sensibility /
                  rig.aim->initSensibility,
              c.degreesPerFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, StickCurve,
                         ::testing::Values(StickCase{1, false, 2.5f}, StickCase{0.5f, false, 0.625f},
                                           StickCase{0.6f, false, 0.9f}, StickCase{1, true, 1.0f},
                                           StickCase{0, false, 0}));

TEST_F(AimScaleTest, AStickAtSixtyPercentForAThirdOfASecondTurnsAFewDegreesNotAQuarterTurn) {
  Ready(false);
  Tilt(0.6f);
  Step(20);
  EXPECT_NEAR(rig.aim->yaw, 18.0f, 0.01f);
}

TEST_F(AimScaleTest, TheProfilesInvertLookTurnsUpIntoDown) {
  auto* profile = GameObject::Create("Game_Manager")->AddComponent<Game_Manager>();
  profile->invertY = true;
  Ready(false);
  input.InjectKey("up", true);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(rig.aim->pitch, 85.0f);
}

}  // namespace
}  // namespace wb::test
