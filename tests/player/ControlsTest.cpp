// The rig's touch controls, desktop mouse aiming, the bow's draw and the minimap marker.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "common/ArrowFollow.h"
#include "player/PlayerController.h"
#include "player/PointerCapture.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

using ControlsTest = ArcheryTest;

// Follows one finger through a whole shot: held past the full draw, then lifted. The Ended event
// must carry the same finger number as Began, or the hold would not end.
TEST_F(ControlsTest, HoldingTheOnScreenShootButtonDrawsAndLiftingTheFingerShoots) {
  MakeRig({0, 0, 0}, true);
  Step();
  const Vector2 onShoot{1720, 200};
  input.InjectTouch(3, TouchPhase::Began, onShoot);
  StepSeconds(0.7f);  // the full draw takes 0.5 s
  EXPECT_TRUE(rig.bow->shootInput);
  EXPECT_TRUE(rig.bow->canShoot);
  EXPECT_NEAR(rig.bow->arrow->transform()->parent()->localPosition().z, -0.3f, 1e-3f);  // string drawn
  input.InjectTouch(3, TouchPhase::Ended, onShoot);
  Step();
  EXPECT_FALSE(rig.bow->shootInput);
  EXPECT_EQ(Arrows().size(), 1u);
  // The arrow is out in the frame of the release, but the string is checked only after one more.
  Step();
  EXPECT_NEAR(rig.bow->arrow->transform()->parent()->localPosition().z, 0.0f, 1e-3f);  // back at rest
}

TEST_F(ControlsTest, TheZoomButtonTogglesZoom) {
  MakeRig({0, 0, 0}, true);
  Step();
  const Vector2 onZoom{1500, 140};
  input.InjectTouch(0, TouchPhase::Began, onZoom);
  Step();
  input.InjectTouch(0, TouchPhase::Ended, onZoom);
  Step();
  // The finger is already up, so zoom being on shows that a tap latches it, unlike the right mouse
  // button, which zooms only while held.
  EXPECT_TRUE(rig.aim->zoomInput);
  EXPECT_TRUE(rig.aim->zoom);
}

TEST_F(ControlsTest, ACapturedMouseTurnsTheViewByItsOwnScaleAndEscapeFreesIt) {
  MakeRig();
  rig.rig->AddComponent<PointerCapture>();
  Step();
  EXPECT_TRUE(Input::cursorLocked());
  input.InjectMouseDelta({10, 0});
  Step();
  // Ten units of captured mouse travel give 0.8 degrees, 0.08 a unit, against 0.69 a pixel for a
  // finger.
  EXPECT_NEAR(rig.aim->yaw, 0.8f, 1e-4f);
  input.InjectKey(KeyCode::Escape, true);
  Step();
  EXPECT_FALSE(Input::cursorLocked());
  input.InjectMouseDelta({10, 0});
  Step();
  // The same movement again would bring the yaw to 1.6 if a freed cursor still steered.
  EXPECT_NEAR(rig.aim->yaw, 0.8f, 1e-4f);
}

TEST_F(ControlsTest, AMinimapMarkerFollowsItsZombieAndGoesInTheFrameItDies) {
  GameObject* zombie = Dummy({3, 0, 4});
  zombie->transform()->SetEulerAngles({0, 90, 0});
  auto* marker = GameObject::Create("Marker")->AddComponent<ArrowFollow>();
  marker->y = 30;
  // The marker gets the address of the zombie's `dead` flag, not its value, so a later change
  // reaches it without another call. The zombie's controller therefore has to exist as long as the
  // marker reads the flag.
  marker->Init(zombie, &zombie->GetComponent<ZombieController>()->dead, ArrowFollow::kEnemy, false);
  // Taken while the marker exists, because the raw `marker` pointer must not be used once the
  // object is destroyed; the Ref then tests false.
  Ref<GameObject> markerObject(marker->gameObject());
  Step();
  Vector3 p = marker->transform()->position();
  EXPECT_NEAR(Vec3::Distance(p, {3, 30, 4}), 0.0f, 1e-4f);
  EXPECT_NEAR(marker->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_NEAR(marker->transform()->localScale().x, 0.25f, 1e-6f);

  // It keeps up as the zombie walks on, turns, stumbles or stands still; it
  // takes the heading only, upright.
  struct Pose {
    Vector3 at, euler;
  };
  // The poses cover a repeat with no change, tilts in pitch and roll, a pitch of 90 where yaw and
  // roll merge, and headings close to 0 and 180.
  for (const Pose& pose : {Pose{{3, 0, 4}, {0, 90, 0}}, Pose{{-2, 0, 7}, {0, 200, 0}}, Pose{{-2, 0, 7}, {0, 200, 0}},
                           Pose{{5, 0, 1}, {25, 310, -12}}, Pose{{5, 0, 1}, {90, 45, 0}}, Pose{{1, 0, -6}, {-60, 135, 80}},
                           Pose{{2, 0, 2}, {0, 180, 0}}, Pose{{2, 0, 3}, {0, 179.99f, 0}}, Pose{{2, 0, 4}, {0, 0.01f, 0}}}) {
    zombie->transform()->SetPosition(pose.at);
    zombie->transform()->SetEulerAngles(pose.euler);
    Step();
    const Vector3 at = marker->transform()->position();
    EXPECT_NEAR(Vec3::Distance(at, {pose.at.x, 30, pose.at.z}), 0.0f, 1e-4f);
    const Vector3 e = marker->transform()->eulerAngles();
    // Read back from the transform, not from the pose: one rotation can be written as several sets
    // of Euler angles, so a tilted pose may return a different yaw from the one set.
    const float yaw = zombie->transform()->eulerAngles().y;
    // The remainder folds the difference across the 0/360 seam: 359.995 against 0 counts as
    // -0.005, not as almost a full turn.
    EXPECT_NEAR(std::remainder(e.y - yaw, 360.0f), 0.0f, 1e-2f) << pose.euler.x << " " << pose.euler.y << " " << pose.euler.z;
    EXPECT_NEAR(std::remainder(e.x, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::remainder(e.z, 360.0f), 0.0f, 1e-3f);
  }

  zombie->GetComponent<ZombieController>()->dead = true;
  Step();
  EXPECT_FALSE(markerObject);
}

TEST_F(ControlsTest, TheSimpleBowShowsItsGuideWhileDrawnAndShootsTowardsItsAimPoint) {
  MakeRig();
  GameObject* bowObject = GameObject::Create("SimpleBow");
  auto* bow = bowObject->AddComponent<PlayerController>();
  bow->arrowPath = GameObject::Create("ArrowPath", bowObject->transform());
  bow->arrowAim = GameObject::Create("ArrowAim", bowObject->transform());
  bow->arrowAim->transform()->SetLocalPosition({3, 0, 10});
  bow->arrowTemplate = ArrowTemplate();
  Step();
  // The test never assigns `rig`; the bow has to have found it by the end of its first frame.
  EXPECT_EQ(bow->rig.get(), rig.rig);

  input.InjectButton("Fire1", true);
  Step(5);
  EXPECT_TRUE(bow->arrowPath->activeSelf());
  // Strength grows by 0.04 in each frame the button is held, so five frames give 0.2.
  EXPECT_NEAR(bow->shootStrenght, 5 * 0.04f, 1e-5f);
  input.InjectButton("Fire1", false);
  Step();
  EXPECT_FALSE(bow->arrowPath->activeSelf());
  auto arrows = Arrows();
  ASSERT_EQ(arrows.size(), 1u);
  // The bow object is left at the origin and unturned, so the aim point's local position is also
  // the world direction, about 16.7 degrees to the right of straight ahead.
  Vector3 expected = Vec3::Normalize(Vector3(3, 0, 10));
  EXPECT_LT(Vec3::Angle(arrows[0]->transform()->forward(), expected), 0.01f);
  // A shot blocks the next one at first; the block has to be gone half a second later.
  EXPECT_FALSE(bow->shootAgain);
  StepSeconds(0.5f);
  EXPECT_TRUE(bow->shootAgain);
}

}  // namespace
}  // namespace wb::test
