// The rounding, range and rotation conventions the game's numbers rely on.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/Math.h"
#include "platform/Random.h"

namespace wb::test {
namespace {

TEST(MathTest, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    float in;
    int out;
  };
  // The halves tell the rules apart: rounding halves up would turn 2.5 into 3 and 0.5 into 1,
  // where 2 and 0 are expected.
  for (Case c : {Case{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2}, {2.6f, 3}})
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathTest, LerpClampsAndMoveTowardsStopsAtTarget) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 5), 1);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -1, 0.25f), -0.25f);
  // The difference takes the short way through 0, giving 20 and not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
}

TEST(MathTest, SmoothDampReachesTheTargetWithoutOvershoot) {
  float x = 0, v = 0, highest = 0;
  for (int i = 0; i < 600; ++i) {
    // SmoothDamp keeps its velocity in v between calls, so the same variable must be passed every
    // frame. The 600 frames cover 10 s, far more than the 0.3 s smoothing time.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
    highest = std::max(highest, x);
  }
  EXPECT_NEAR(x, 10, 1e-3f);
  EXPECT_LE(highest, 10.0f);
}

TEST(MathTest, EulerAnglesFollowTheGameConvention) {
  // Yaw turns forward towards right; pitch tips it down.
  Vector3 f = Quat::Euler(0, 90, 0) * Vec3::forward;
  EXPECT_NEAR(f.x, 1, 1e-5f);
  Vector3 down = Quat::Euler(85, 0, 0) * Vec3::forward;
  EXPECT_LT(down.y, -0.99f);
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(-40, 200, 0), Vector3(85, 359, 5)}) {
    Quaternion q = Quat::Euler(e);
    // Several sets of angles can describe one rotation, so the round trip compares rotations and
    // not the angles themselves. The angles are only required to lie in [0, 360), so a pitch of
    // -40 cannot come back negative.
    EXPECT_LT(Quat::Angle(q, Quat::Euler(Quat::EulerAngles(q))), 0.01f);
    Vector3 back = Quat::EulerAngles(q);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back[i] >= 0 && back[i] < 360) << back[i];
  }
}

TEST(MathTest, LookRotationPointsForwardWithUpKept) {
  Quaternion q = Quat::LookRotation({1, 0, 1});
  Vector3 f = q * Vec3::forward;
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR((q * Vec3::up).y, 1, 1e-5f);
  // A zero vector has no direction to face, and the answer is then the identity rotation.
  EXPECT_EQ(Quat::LookRotation(Vec3::zero), Quat::identity);
}

TEST(MathTest, VectorSlerpKeepsLengthBetweenEnds) {
  // A straight blend would give (1, 0, 1), only about 1.41 long; the spherical one keeps the
  // length of 2.
  Vector3 mid = Vec3::Slerp({2, 0, 0}, {0, 0, 2}, 0.5f);
  EXPECT_NEAR(Vec3::Magnitude(mid), 2, 1e-5f);
  EXPECT_NEAR(mid.x, mid.z, 1e-5f);
}

TEST(RandomTest, IntegerRangesExcludeTheTopFloatRangesStayInside) {
  RandomGenerator r(7);
  int lowSeen = 0;
  for (int i = 0; i < 10000; ++i) {
    int n = r.Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3);
    lowSeen += n == 0;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  // Three equally likely values give about 3333 zeros in 10000 draws, so 3000 leaves room for
  // chance.
  EXPECT_GT(lowSeen, 3000);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomGenerator a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    std::uint32_t x = a.NextU32();
    EXPECT_EQ(x, b.NextU32());
    differs |= x != c.NextU32();
  }
  // One differing draw in the hundred is enough, since two seeds may still agree on single values.
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace wb::test
