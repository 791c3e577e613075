// The bow: quiver size, draw and release, re-arm, the explosive arrow.
#include <gtest/gtest.h>

#include "tests/player/ArcheryFixture.h"

namespace wb::test {
namespace {

using BowTest = ArcheryTest;

struct QuiverCase {
  int zombies;
  int arrows;
};

class BowQuiver : public ArcheryTest, public ::testing::WithParamInterface<QuiverCase> {};

// The starting count is 20 plus zombies / 4 in whole arrows: 10 zombies give 20 + 2 = 22, 7 give
// 20 + 1 = 21, and none leave the base of 20.
TEST_P(BowQuiver, ALevelStartsWithTheBaseCountPlusAQuarterOfItsZombies) {
  GameObject::Create("Level")->AddComponent<LevelManager>()->zombieAmount = GetParam().zombies;
  MakeRig();
  Step();
  EXPECT_EQ(rig.bow->arrows, GetParam().arrows);
}

INSTANTIATE_TEST_SUITE_P(Levels, BowQuiver, ::testing::Values(QuiverCase{10, 22}, QuiverCase{7, 21}, QuiverCase{0, 20}));

TEST_F(BowTest, AOneFrameTapShootsAnArrowAtFullSpeed) {
  MakeRig();
  Step();
  Tap(1);
  auto arrows = Arrows();
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_FLOAT_EQ(arrows[0]->velocity, 1000.0f);
  EXPECT_EQ(rig.bow->arrows, 19);
  EXPECT_FALSE(rig.bow->shootAgain);
  EXPECT_FLOAT_EQ(rig.bow->shootStrenght, 0.0f);
}

TEST_F(BowTest, AReleaseBeforeTheReArmIsNotLost) {
  MakeRig();
  Step();
  Tap(1);
  Tap(1);  // drawn and released while still re-arming
  EXPECT_EQ(rig.bow->arrows, 19);
  // The second release is pending, not fired: the count stays at 19 and canShoot stays true until
  // the re-arm ends, when the shot goes by itself and leaves 18.
  EXPECT_TRUE(rig.bow->canShoot);
  StepSeconds(0.5f);
  EXPECT_EQ(rig.bow->arrows, 18);
  EXPECT_FALSE(rig.bow->canShoot);
}

TEST_F(BowTest, AnEmptyQuiverDrawsNothingUntilTheRefillAddsAnArrow) {
  MakeRig();
  rig.bow->arrows = 0;
  Step();
  Press();
  Step(10);
  EXPECT_FALSE(rig.bow->canShoot);
  EXPECT_FALSE(rig.bow->sounds->isPlaying());
  EXPECT_FLOAT_EQ(rig.bow->shootStrenght, 0.0f);
  StepSeconds(3);  // one refill while still held
  EXPECT_EQ(rig.bow->arrows, 1);
  EXPECT_TRUE(rig.bow->canShoot);
  EXPECT_TRUE(rig.bow->sounds->isPlaying());  // the draw sound
  Release();
  Step();
  EXPECT_EQ(Arrows().size(), 1u);
  EXPECT_EQ(rig.bow->arrows, 0);
}

TEST_F(BowTest, ExactlyTheNextArrowIsTheDynamiteArrow) {
  PowerUpsLink powerUps;
  // The link points at a local object, so it must be set back to null before the test ends.
  links.powerUps = &powerUps;
  MakeRig();
  Step();
  powerUps.explote = true;
  Step();
  EXPECT_TRUE(rig.bow->dinamite->activeSelf());
  Tap(1);
  ASSERT_EQ(Arrows().size(), 1u);
  EXPECT_TRUE(Arrows()[0]->isExplosive);
  EXPECT_FALSE(powerUps.explote);
  // The shot clears explote at once, while the dynamite on the bow is hidden one frame later.
  Step();
  EXPECT_FALSE(rig.bow->dinamite->activeSelf());

  StepSeconds(0.5f);
  Tap(1);
  // Counting by kind keeps the check independent of the order in which Arrows() returns them.
  int explosive = 0, plain = 0;
  for (Arrow* a : Arrows()) (a->isExplosive ? explosive : plain) += 1;
  EXPECT_EQ(explosive + plain, 2);
  EXPECT_EQ(plain, 1);
  links.powerUps = nullptr;
}

TEST_F(BowTest, ThePowerUpWindowFreezesRefillAndDraw) {
  GameObject::Create("Level")->AddComponent<LevelManager>()->zombieAmount = 0;
  PowerUpsLink powerUps;
  links.powerUps = &powerUps;
  MakeRig();
  Step();
  powerUps.windowActive = true;
  float refill = rig.bow->timeIndex;
  Press();
  // Longer than the three seconds in which the empty quiver above gains an arrow, so a refill
  // timer that still ran would show.
  StepSeconds(4);
  EXPECT_EQ(rig.bow->arrows, 20);
  EXPECT_FLOAT_EQ(rig.bow->timeIndex, refill);
  EXPECT_FALSE(rig.bow->canShoot);
  links.powerUps = nullptr;
}

}  // namespace
}  // namespace wb::test
