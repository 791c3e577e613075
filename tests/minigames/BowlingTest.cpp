// Bowling as the game builds it from assets/minigames/: real arrows bowl
// real pins over; the pay and the stars by the arrows left, and the five
// seconds the last arrow leaves for its pins.
#include <gtest/gtest.h>

#include "minigames/BowlingManager.h"
#include "minigames/FallenOrFlying.h"
#include "minigames/ZombieBowling.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/PhysicsMinigameLayout.h"
#include "tests/minigames/MinigameFixture.h"

namespace wb::test {
namespace {

class BowlingTest : public GalleryTest {
 protected:
  void SetUp() override {
    Load("Minigame_Bowling");
    ASSERT_TRUE(game);
    ASSERT_GT(Release(), 0);
    bow = FindObjectOfType<ShootArrow>();
    manager = BowlingManager::instance.get();
    ASSERT_TRUE(bow && manager);
    ASSERT_EQ(manager->targets, 10);
  }
  // Arrows at every standing pin, a few frames apart, until none stands or `tries` run out.
  void BowlAll(int tries = 40, int gap = 3, int leave = 0) {
    for (int i = 0; i < tries && manager->targets > leave; ++i) {
      ZombieBowling* standing = nullptr;
      for (ZombieBowling* pin : FindObjectsOfType<ZombieBowling>())  // the nearest: the head pin first
        if (!pin->inAir() && (!standing || pin->transform()->position().z < standing->transform()->position().z))
          standing = pin;
      if (standing) Shoot(standing->transform()->TransformPoint(standing->GetComponent<BoxCollider>()->center()));
      Step(gap);
    }
  }
  ShootArrow* bow = nullptr;
  BowlingManager* manager = nullptr;
};

TEST_F(BowlingTest, ClearedWithTwoArrowsLeftPaysThirtyAndThreeStars) {
  bow->arrows = 2;
  BowlAll(60, 30);
  ASSERT_GT(StepUntil([this] { return game->settled(); }, 60 * 20), 0);
  EXPECT_TRUE(game->win);
  EXPECT_FALSE(game->lose);
  EXPECT_EQ(game->gold, 30);
  EXPECT_EQ(game->starts, 3);
}

TEST_F(BowlingTest, TheLastArrowsPinsFallingWithinFiveSecondsWinWithNoLossAfter) {
  bow->arrows = 0;  // the last arrow is on its way: the five seconds run from here
  BowlAll(12, 2);   // the head pin first, then what still stands, in quick succession
  ASSERT_GT(StepUntil([this] { return game->settled(); }, 60 * 6), 0);
  EXPECT_TRUE(game->win);
  EXPECT_EQ(game->gold, 10);
  EXPECT_EQ(game->starts, 1);
  Step(60 * 8);
  EXPECT_FALSE(game->lose);
  EXPECT_TRUE(game->win);
}

TEST_F(BowlingTest, OutOfArrowsWithPinsStandingLosesFiveSecondsLater) {
  bow->arrows = 0;
  Step(60 * 4);
  EXPECT_FALSE(game->lose);
  Step(60 * 2);
  EXPECT_TRUE(game->lose);
  EXPECT_FALSE(game->win);
  EXPECT_EQ(manager->targets, 10);
}

TEST_F(BowlingTest, AnArrowBowlsAPinOverAndItIsRemovedForAGoldThreeSecondsDown) {
  ZombieBowling* pin = FindObjectsOfType<ZombieBowling>().front();
  Ref<ZombieBowling> held = pin;
  Shoot(pin->transform()->TransformPoint(pin->GetComponent<BoxCollider>()->center()));
  ASSERT_GT(StepUntil([&] { return held && held->inAir(); }, 30), 0);
  const int goldBefore = game->gold;
  Step(60 * 3 + 10);
  EXPECT_FALSE(held);
  EXPECT_LE(manager->targets, 9);
  EXPECT_GE(game->gold, goldBefore + 1);
}

TEST(FallenOrFlying, TiltSpeedAndDepthDecideStandingOrDown) {
  struct Case {
    float tilt, y;
    bool startDown;
    FallenOrFlying::Change change;
    bool inAir;
  };
  for (Case c : {Case{10, 0, false, FallenOrFlying::Change::None, false},
                 Case{45, 0, false, FallenOrFlying::Change::TookOff, true},
                 Case{45, 0, true, FallenOrFlying::Change::None, true},  // down already: no second take-off
                 Case{10, 0, true, FallenOrFlying::Change::Stood, false},
                 Case{10, -5, true, FallenOrFlying::Change::None, true}}) {  // upright but sunk: unchanged
    Engine engine(HeadlessConfig());
    GameObject* go = GameObject::Create("Pin");
    go->transform()->SetPosition({0, c.y, 0});
    go->transform()->SetEulerAngles({c.tilt, 0, 0});
    FallenOrFlying pose;
    if (c.startDown) pose.inAir = true, pose.startOnce = false;
    EXPECT_EQ(pose.Step(*go->transform(), nullptr), c.change) << c.tilt << " " << c.y;
    EXPECT_EQ(pose.inAir, c.inAir) << c.tilt << " " << c.y;
  }
}

TEST(PhysicsMinigameLayout, CountsOutsideTheirRangeAreClampedAndAGalleryIsNoPhysicsKind) {
  PhysicsMinigameLayout l;
  ASSERT_TRUE(JsonText::ParseInto(R"({"kind":"bowling","arrows":1000,"pinSpacing":0.1,"targets":10})", l));
  EXPECT_EQ(l.arrows, 50);
  EXPECT_FLOAT_EQ(l.pinSpacing, 0.8f);
  EXPECT_FALSE(JsonText::ParseInto(R"({"kind":"balloons"})", l));
}

}  // namespace
}  // namespace wb::test
