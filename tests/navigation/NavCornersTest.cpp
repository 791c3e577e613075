// An agent weaving through a slalom of walls keeps its next turns right: it
// reaches the goal without touching a wall, and its distance to go stays the
// length of the path from where it stands, also after something shoves it
// off its line (the turns it keeps must follow it, not where it was).
#include <vector>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "tests/navigation/NavTestScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct Wall {
  Vector3 center, size;
};
// Three walls across a 30 x 16 floor, open at alternate ends.
const Wall kWalls[] = {{{-6, 1, -2.5f}, {1, 2, 11}}, {{0, 1, 2.5f}, {1, 2, 11}}, {{6, 1, -2.5f}, {1, 2, 11}}};
const Vector3 kStart(-12, 0, 0), kGoal(12, 0, 0);

// Moves the agent's object from outside once, as a hit or root motion would.
struct Shove : Component {
  int atFrame = -1;
  Vector3 by{0.0f};
  void Update() override {
    if (Time::frameCount() == atFrame) transform()->Translate(by, true);
  }
};

// Along the next four turns, then straight on: how far ahead an agent reads its way.
float DistanceToGo(const Vector3& from, const std::vector<Vector3>& corners) {
  float total = 0;
  Vector3 prev = from;
  for (std::size_t i = 0; i < corners.size() && i < 4; ++i) total += Flat(prev, corners[i]), prev = corners[i];
  return total + Flat(prev, kGoal);
}

struct SlalomCase {
  const char* name;
  int shoveFrame;  // -1: none
  Vector3 shove;
};

class Slalom : public EngineTest, public ::testing::WithParamInterface<SlalomCase> {};

TEST_P(Slalom, WeavesThroughAndItsDistanceToGoFollowsIt) {
  const SlalomCase& c = GetParam();
  AddFloor(engine, Vector3(0.0f), 30, 16);
  for (const Wall& w : kWalls) AddBox(engine, w.center, w.size);
  NavMeshAgent* agent = AddAgent(engine, kStart);
  auto* shove = agent->gameObject()->AddComponent<Shove>();
  shove->atFrame = c.shoveFrame;
  shove->by = c.shove;
  agent->SetDestination(kGoal);
  NavigationWorld& world = NavigationWorld::Get();
  float nearestWall = 1e9f, worstGap = 0;
  int frames = 0;
  for (; frames < 1800 && Flat(agent->transform()->position(), kGoal) > 0.1f; ++frames) {
    Step();
    const Vector3 at = agent->transform()->position();
    for (const Wall& w : kWalls) nearestWall = std::min(nearestWall, FootprintDistance(at, w.center, w.size));
    if (agent->pathPending() || frames % 5) continue;
    NavMeshPath path;
    ASSERT_TRUE(world.CalculatePath(at, kGoal, path));
    const float truth = DistanceToGo(at, path.corners);
    worstGap = std::max(worstGap, std::abs(agent->remainingDistance() - truth) / std::max(truth, 1.0f));
  }
  EXPECT_LT(Flat(agent->transform()->position(), kGoal), 0.1f) << "after " << frames << " frames";
  EXPECT_GT(nearestWall, 0.2f);
  // The straight line is 24 units; the weave about 40, at 3.5 units a second.
  EXPECT_LT(frames, 60 * 45 / 3.5f);
  EXPECT_LT(worstGap, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Shoves, Slalom,
                         ::testing::Values(SlalomCase{"Unshoved", -1, Vector3(0.0f)},
                                           // Towards the first wall's open end: it may now cut the turn.
                                           SlalomCase{"PastTheTurn", 150, Vector3(0.6f, 0, 0.9f)},
                                           // Back behind the wall it was rounding: its turn is behind it.
                                           SlalomCase{"BackBehindAWall", 260, Vector3(-0.9f, 0, 0.0f)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wb::test
