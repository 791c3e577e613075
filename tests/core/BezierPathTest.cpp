/*
 * Checks the distance-based queries of a path through given points: its length, the point and the
 * rotation at a distance, and the meaning of distances outside the path. A straight ten-unit path
 * along z gives answers that can be worked out by hand, while a bent one is held to a lower bound
 * on its length and to its end point.
 */
#include <gtest/gtest.h>

#include "platform/BezierPath.h"

namespace wb::test {
namespace {

// A straight path: its length and points are known exactly.
BezierPath Line() { return BezierPath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}); }

TEST(BezierPath, PassesThroughItsPointsAndMeasuresItsLength) {
  BezierPath p = Line();
  EXPECT_NEAR(p.length(), 10, 1e-3f);
  EXPECT_NEAR(glm::length(p.GetPointAtDistance(5) - Vector3(0, 0, 5)), 0, 1e-3f);
  // Each chord is about 7.07 long, so the curve must measure at least about 14.14.
  BezierPath bent({{0, 0, 0}, {5, 0, 5}, {0, 0, 10}});
  EXPECT_GT(bent.length(), glm::length(Vector3(5, 0, 5)) * 2 - 1e-3f) << "a curve is no shorter than its chords";
  EXPECT_NEAR(glm::length(bent.GetPointAtDistance(bent.length(), EndOfPathInstruction::Stop) - Vector3(0, 0, 10)), 0, 1e-3f);
}

struct EndCase {
  EndOfPathInstruction end;
  float distance;
  float z;  // where a point that far along lies
};
class PathEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(PathEnds, PastTheEndTheEndBehaviourDecides) {
  EXPECT_NEAR(Line().GetPointAtDistance(GetParam().distance, GetParam().end).z, GetParam().z, 1e-3f);
}
// A distance of 13 overshoots by 3: Stop holds at 10, Loop starts again at 3 and Reverse comes
// back to 7.
INSTANTIATE_TEST_SUITE_P(Ends, PathEnds,
                         ::testing::Values(EndCase{EndOfPathInstruction::Stop, 13, 10},
                                           EndCase{EndOfPathInstruction::Loop, 13, 3},
                                           EndCase{EndOfPathInstruction::Reverse, 13, 7},
                                           EndCase{EndOfPathInstruction::Stop, -2, 0}));

TEST(BezierPath, LooksAlongThePath) {
  Quaternion q = Line().GetRotationAtDistance(4);
  EXPECT_NEAR(glm::length(q * Vec3::forward - Vector3(0, 0, 1)), 0, 1e-4f);
}

}  // namespace
}  // namespace wb::test
