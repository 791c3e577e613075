// The one-clip Animation player and the procedural limb pose.
#include <gtest/gtest.h>

#include "fx/MotionLibrary.h"
#include "platform/Engine.h"
#include "platform/animation/Animation.h"
#include "platform/animation/ProceduralPose.h"
#include "tests/animation/AnimationTestWorld.h"

namespace wb::test {
namespace {

class LegacyAnimationTest : public EngineTest {
 protected:
  ~LegacyAnimationTest() override { engine.Shutdown(); }
  // Returns a board with both clips added and none playing, so each test chooses what to start.
  Animation* Board() {
    Animation* a = engine.CreateObject("Target")->AddComponent<Animation>();
    a->AddClip(MotionLibrary::Make("target_up"));
    a->AddClip(MotionLibrary::Make("target_down"));
    return a;
  }
};

TEST_F(LegacyAnimationTest, ClipPlaysByNameToItsEndThenStops) {
  Animation* a = Board();
  a->transform()->SetLocalEulerAngles({90, 0, 0});
  ASSERT_TRUE(a->Play("target_up"));
  EXPECT_TRUE(a->IsPlaying("target_up"));
  EXPECT_FALSE(a->IsPlaying("target_down"));
  Step(12);  // 0.2 s of 0.4
  // Halfway through the clip the board is halfway through its turn from 90 degrees to 0.
  EXPECT_NEAR(a->transform()->localEulerAngles().x, 45, 2);
  EXPECT_TRUE(a->isPlaying());
  // 12 + 13 = 25 frames, one more than the 24 that 0.4 s takes, so the clip is past its end.
  Step(13);
  EXPECT_FALSE(a->isPlaying());
  // Compares whole rotations, since one pose can have several readings in Euler angles.
  EXPECT_LT(Quat::Angle(a->transform()->localRotation(), Quat::identity), 0.01f);

  ASSERT_TRUE(a->Play("target_down"));
  Step(30);
  EXPECT_NEAR(Quat::Angle(a->transform()->localRotation(), Quat::Euler(90, 0, 0)), 0, 0.01f);
}

TEST_F(LegacyAnimationTest, UnknownClipChangesNothing) {
  Animation* a = Board();
  a->Play("target_up");
  EXPECT_FALSE(a->Play("target_upp"));
  EXPECT_TRUE(a->IsPlaying("target_up"));
}

TEST_F(LegacyAnimationTest, LoopingClipKeepsPlaying) {
  auto spin = std::make_shared<AnimationClip>();
  spin->name = "bob";
  spin->length = 0.5f;
  spin->wrap = WrapMode::Loop;
  // First and last key are equal, so the loop has no jump at its seam; the peak of 1 is at 0.25 s.
  spin->position = {{0, {0, 0, 0}}, {0.25f, {0, 1, 0}}, {0.5f, {0, 0, 0}}};
  Animation* a = engine.CreateObject("Bob")->AddComponent<Animation>();
  a->clip = spin;
  // Play without a name takes the clip set just above.
  a->Play();
  Step(60 + 15);  // two loops and a quarter
  EXPECT_TRUE(a->isPlaying());
  // 75 frames are 1.25 s; less two loops of 0.5 s that leaves 0.25 s, the key where y is 1. A clip
  // that had stopped at its end would read 0.
  EXPECT_NEAR(a->transform()->localPosition().y, 1, 0.05f);
}

// A primitive character: body with four limbs, a head and a chest.
class PoseTest : public AnimatorTest {
 protected:
  void SetUp() override {
    auto c = std::make_shared<AnimatorController>("villager");
    c->AddState("Idle", {.length = 1.0f, .pose = PoseStyle::None});
    c->AddState("Walk", {.length = 1.0f, .pose = PoseStyle::Walk});
    c->AddState("Dance", {.length = 1.0f, .pose = PoseStyle::Dance});
    animator = Make(c);
    Transform* body = engine.CreateObject("Body", animator->transform())->transform();
    // Filled in the order of kLimbNames; the tests index it with ProceduralPose's limb constants,
    // so the two orders have to match.
    for (const char* n : ProceduralPose::kLimbNames) limbs.push_back(engine.CreateObject(n, body)->transform());
    limbs[ProceduralPose::Head]->SetLocalRotation(Quat::Euler(0, 30, 0));  // a built rest pose
    // Added after the limbs exist and the head is turned, so that the 30 degrees belong to the
    // pose it finds.
    pose = animator->gameObject()->AddComponent<ProceduralPose>();
  }
  Vector3 Euler(int limb) { return limbs[limb]->localEulerAngles(); }
  Animator* animator = nullptr;
  ProceduralPose* pose = nullptr;
  std::vector<Transform*> limbs;
};

TEST_F(PoseTest, WalkSwingsLegsInOppositePhase) {
  animator->Play("Walk");
  Step(15);  // a quarter stride: the widest swing
  // DeltaAngle from 0 gives a signed angle, 340 becoming -20, so that swings to opposite sides
  // compare with opposite signs.
  float left = Mathf::DeltaAngle(0, Euler(ProceduralPose::LegL).x);
  float right = Mathf::DeltaAngle(0, Euler(ProceduralPose::LegR).x);
  EXPECT_GT(std::fabs(left), 15);
  EXPECT_NEAR(left, -right, 0.5f);
  // An arm swings against the leg on its side.
  EXPECT_LT(Mathf::DeltaAngle(0, Euler(ProceduralPose::ArmL).x) * left, 0);
}

TEST_F(PoseTest, DanceRaisesBothArmsOutward) {
  animator->Play("Dance");
  Step(10);
  // Outward is a negative z turn on the left and a positive one on the right, hence the mirrored
  // limits.
  EXPECT_LT(Mathf::DeltaAngle(0, Euler(ProceduralPose::ArmL).z), -50);
  EXPECT_GT(Mathf::DeltaAngle(0, Euler(ProceduralPose::ArmR).z), 50);
}

TEST_F(PoseTest, RestPoseIsKeptAndAnOffAnimatorLeavesTheLimbs) {
  animator->Play("Idle");
  Step(5);
  // Idle uses PoseStyle::None: the head must keep its built turn instead of being set to identity.
  EXPECT_NEAR(Quat::Angle(limbs[ProceduralPose::Head]->localRotation(), Quat::Euler(0, 30, 0)), 0, 0.01f);
  animator->Play("Walk");
  Step(15);
  // Taken at the widest swing, where either a further stride or a drop back to the rest pose would
  // show.
  Quaternion held = limbs[ProceduralPose::LegL]->localRotation();
  animator->SetEnabled(false);  // a ragdoll takes the body
  Step(20);
  // Exact equality, because nothing may write to the limb once the animator is off.
  EXPECT_EQ(limbs[ProceduralPose::LegL]->localRotation(), held);
}

}  // namespace
}  // namespace wb::test
