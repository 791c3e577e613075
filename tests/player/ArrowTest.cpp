// Arrow flight and what it does to what it meets.
#include <gtest/gtest.h>

#include "characters/PeasantController.h"
#include "characters/Princes.h"
#include "common/MiniGameInteraction.h"
#include "profile/Game_Manager.h"
#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

// Counts the hits and keeps the direction of the latest one; the hit point is ignored.
class CountingTarget : public MiniGameInteraction {
 public:
  int hits = 0;
  Vector3 direction{0, 0, 0};
  void OnHit(const Vector3&, const Vector3& d) override {
    ++hits;
    direction = d;
  }
};

class ArrowTest : public ArcheryTest {
 protected:
  // A ragdoll standing at `feet` with a villager or the princess on its root.
  template <class Who>
  Who* Person(const Vector3& feet, const char* tag = nullptr) {
    // Tag, position, ragdoll and controllers are all put together inside one build bracket, in the
    // same order as Dummy does it.
    engine.BeginBuild();
    GameObject* root = GameObject::Create("Person");
    if (tag) root->SetTag(tag);
    root->transform()->SetPosition(feet);
    RagdollBuilder::Humanoid(root);
    root->AddComponent<RagdollController>();
    Who* who = root->AddComponent<Who>();
    engine.EndBuild();
    return who;
  }
};

TEST_F(ArrowTest, AnArrowIntoEmptySkyGlidesOnAndIsGoneAfterTwoSeconds) {
  MakeRig();
  rig.rig->transform()->SetEulerAngles({-30, 0, 0});  // up into the sky
  Step();
  Tap(1);
  // A Ref tests false once its object is destroyed, which is how these tests see an arrow
  // disappear. at(0) throws if the shot made no arrow.
  Ref<Arrow> arrow = Arrows().at(0);
  Vector3 aim = arrow->pointToGo;
  // With nothing to hit, the aim point lies 300 units out from the camera.
  EXPECT_NEAR(Vec3::Distance(aim, rig.camera->transform()->position()), 300.0f, 0.01f);

  StepSeconds(1);
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->arriveObjective);
  Vector3 before = arrow->transform()->position();
  Step();
  // Past its aim point the arrow glides at 10 units a second, a sixth of a unit each frame. The
  // dot product below shows that it is beyond the point and not still short of it.
  EXPECT_NEAR(Vec3::Distance(before, arrow->transform()->position()), 10.0f / 60.0f, 1e-3f);
  EXPECT_GT(Vec3::Dot(arrow->transform()->position() - aim, arrow->transform()->forward()), 0.0f);

  // 60 + 1 + 51 frames have run since the tap, about 1.87 s; the 12 frames after the next check
  // bring it to about 2.07 s, so the two bracket the two-second life.
  StepSeconds(0.85f);  // life about 1.9 s
  EXPECT_TRUE(arrow);
  StepSeconds(0.2f);
  EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, AStuckArrowIsRemovedTwoSecondsAfterSticking) {
  MakeRig();
  GameObject* wall = Wall({0, 0, 20}, {10, 10, 1});
  Step();
  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  // Gaining a parent is the sign of sticking. StepUntil gives -1 on a timeout, so any result from
  // 0 up means it stuck within the second.
  ASSERT_GE(StepUntil(1, [&] { return arrow && arrow->transform()->parent(); }), 0.0f);
  EXPECT_EQ(arrow->transform()->parent(), wall->transform());
  EXPECT_TRUE(arrow->hitted);
  // Held short of the aim point on the wall's face.
  EXPECT_NEAR(arrow->transform()->position().z, 19.5f - 0.8f, 1e-3f);

  // Counted from the moment of sticking, not from the shot: alive at 1.9 s, gone at 2.1 s.
  StepSeconds(1.9f);
  EXPECT_TRUE(arrow);
  StepSeconds(0.2f);
  EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, AnArrowShotLowIntoTheGroundSticksInIt) {
  MakeRig({0, 2, 0});
  GameObject* ground = Wall({0, -0.5f, 0}, {100, 1, 100});
  LookAt({0, 0, 10});  // about 11 degrees down
  Step();
  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  StepSeconds(0.3f);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->transform()->parent(), ground->transform());
}

TEST_F(ArrowTest, ASpecialTargetGetsOnHitOnceWithTheUnitFlightDirection) {
  MakeRig();
  // Not tagged "collisionable", so the hit has to be recognised by the component. The board spans
  // x from -1 to 3 and so still covers the line of flight at x 0.
  GameObject* board = Wall({1, 0.5f, 15}, {4, 4, 0.2f}, "Untagged");
  auto* target = board->AddComponent<CountingTarget>();
  Step();
  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  Vector3 forward = rig.camera->transform()->forward();
  StepSeconds(1);
  EXPECT_EQ(target->hits, 1);
  EXPECT_NEAR(Vec3::Magnitude(target->direction), 1.0f, 1e-5f);
  EXPECT_LT(Vec3::Distance(target->direction, forward), 1e-4f);
  // One second is well inside the two-second life, so it is the hit that removed the arrow.
  EXPECT_FALSE(arrow);
}

TEST_F(ArrowTest, AHeadshotKillsCountsOnceAndDoublesTheGold) {
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  GameObject* zombie = Dummy({0, 0, 10});
  level->totalZombies.emplace_back(zombie);
  // Level with the top of the head: the hit capsule clears the body's shoulders.
  Vector3 head = HeadOf(zombie) + Vector3(0, 0.09f, 0);
  // Standing the rig at the height of the aim point keeps the shot level.
  MakeRig({0, head.y, 0});
  LookAt(head);
  Step();
  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  StepSeconds(0.5f);

  auto* z = zombie->GetComponent<ZombieController>();
  EXPECT_EQ(level->headShot, 1);
  EXPECT_TRUE(z->dead);
  EXPECT_TRUE(arrow->hshot);
  EXPECT_EQ(z->goldReward, (10 + 1) * 2);  // 10 m away: one tenth rounds to 1
  EXPECT_EQ(level->zombieDead, 1);
  // The same 22 as the doubled reward, paid once.
  EXPECT_EQ(level->goldAmount, 22);
  ASSERT_TRUE(arrow->point);
  EXPECT_TRUE(arrow->point->CompareTag("Head"));
  EXPECT_TRUE(zombie->GetComponent<RagdollController>()->hitted);

  StepSeconds(0.3f);
  // About 0.8 s after the tap the count is still 1: an arrow resting in the head must not score
  // again.
  EXPECT_EQ(level->headShot, 1);
  EXPECT_FALSE(zombie->activeSelf());  // switched off 0.6 s after its death
}

TEST_F(ArrowTest, AnArrowIntoADeadZombieNeitherKillsNorCountsButStillSticks) {
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  GameObject* zombie = Dummy({0, 0, 10});
  auto* z = zombie->GetComponent<ZombieController>();
  // Set before the shot, so the arrow meets a body that is already dead. The reward must then keep
  // its base of 10, with neither the distance bonus nor the doubling.
  z->dead = true;
  z->deadOnce = true;  // its death was already paid
  Vector3 head = HeadOf(zombie) + Vector3(0, 0.09f, 0);
  MakeRig({0, head.y, 0});
  LookAt(head);
  Step();
  Tap(1);
  Ref<Arrow> arrow = Arrows().at(0);
  StepSeconds(0.3f);
  EXPECT_EQ(level->headShot, 0);
  EXPECT_EQ(z->goldReward, 10);
  EXPECT_EQ(level->zombieDead, 0);
  EXPECT_FALSE(arrow->hshot);
  EXPECT_TRUE(zombie->GetComponent<RagdollController>()->hitted);
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->transform()->parent());
}

TEST_F(ArrowTest, TheBlastReachesZombiesOfTheLevelListVillagersAndThePrincessWithinTwoUnits) {
  auto* level = GameObject::Create("Level")->AddComponent<LevelManager>();
  engine.BeginBuild();
  auto* profile = GameObject::Create("Profile")->AddComponent<Game_Manager>();
  profile->powerUps.resize(6);
  // Slot 1 supplies the explosive arrow; the shot must also clear its inUse flag, as checked at
  // the end.
  profile->powerUps[1].summon = DinamiteArrowTemplate();
  profile->powerUps[1].inUse = true;
  engine.EndBuild();
  PowerUpsLink powerUps;
  // The shared links now point at a local variable, so the last line of the test has to reset them
  // before it goes out of scope.
  links.powerUps = &powerUps;

  Wall({0, 0.5f, 10}, {10, 4, 1});
  // The arrow stops 0.8 m short of the wall's face at z 9.5, 0.5 m up.
  GameObject* near = Dummy({1.0f, 0, 8.7f});
  // Inactive but in the level's list, so the blast must reach it through the list even while it is
  // switched off.
  GameObject* nearOff = Dummy({-1.0f, 0, 8.7f}, false);
  GameObject* far = Dummy({2.5f, 0, 8.7f}, false);
  // From the blast at (0, 0.5, 8.7) the two near roots are about 1.12 away and the far one 2.55,
  // on either side of the two-unit limit.
  for (GameObject* z : {near, nearOff, far}) level->totalZombies.emplace_back(z);
  // Beside the arrow's line, not in it.
  auto* villager = Person<PeasantController>({0.9f, 0, 7.6f});
  // About 3.04 from the blast, while the other villager is at 1.51 and the princess at 1.37. None
  // of the three is in the zombie list.
  auto* farVillager = Person<PeasantController>({-3, 0, 8.7f});
  auto* princess = Person<Princes>({-0.9f, 0, 7.8f}, "Princes");
  MakeRig({0, 0.5f, 0});
  Step();
  // Raised only after the rig's first frame and just before the tap, so that this shot is the
  // explosive one.
  powerUps.explote = true;
  Tap(1);
  StepSeconds(0.5f);

  auto zc = [](GameObject* g) { return g->GetComponent<ZombieController>(); };
  EXPECT_TRUE(zc(near)->bull && zc(near)->dead);
  EXPECT_TRUE(zc(nearOff)->bull && zc(nearOff)->dead);
  EXPECT_FALSE(zc(far)->bull || zc(far)->dead);
  EXPECT_TRUE(villager->bull && villager->dead);
  EXPECT_FALSE(farVillager->dead);
  EXPECT_TRUE(princess->dead);
  EXPECT_FALSE(profile->powerUps[1].inUse);
  EXPECT_TRUE(Arrows().empty());
  links.powerUps = nullptr;
}

}  // namespace
}  // namespace wb::test
