// Agents walking the mesh: around obstacles, to goals they cannot reach,
// stopped, warped, crossing each other, under a paused clock, and repeatably.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Time.h"
#include "tests/navigation/NavTestScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

const Vector3 kBoxCenter(0, 1, 0);
const Vector3 kBoxSize(4, 2, 4);

// A 20 x 20 floor with a 4 x 4 box in the middle.
class AgentTest : public EngineTest {
 protected:
  AgentTest() {
    AddFloor(engine, Vector3(0.0f), 20, 20);
    AddBox(engine, kBoxCenter, kBoxSize);
  }
  // Steps until the agent stands still near its path end, or the frames run out.
  void WalkOut(NavMeshAgent* agent, int frames = 900) {
    for (int i = 0; i < frames; ++i) {
      Step();
      if (!agent->pathPending() && agent->remainingDistance() < 0.05f && glm::length(agent->velocity()) < 0.01f)
        return;
    }
  }
};

TEST_F(AgentTest, ReachesGoalAroundObstacleWithoutEnteringIt) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 0));
  const Vector3 goal(6, 0, 0);
  ASSERT_TRUE(agent->SetDestination(goal));  // before the mesh exists: kept
  EXPECT_TRUE(agent->pathPending());
  float nearest = 1e9f;
  int frames = 0;
  for (; frames < 900 && Flat(agent->transform()->position(), goal) > 0.1f; ++frames) {
    Step();
    nearest = std::min(nearest, FootprintDistance(agent->transform()->position(), kBoxCenter, kBoxSize));
  }
  EXPECT_LT(Flat(agent->transform()->position(), goal), 0.1f);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Kept about its radius (0.5) off the box all the way, less voxel and outline error.
  EXPECT_GT(nearest, 0.2f);
  // Straight would be 12 units; around the box is longer, at 3.5 units/s.
  EXPECT_GT(frames, 12 / 3.5f * 60);
  EXPECT_GT(glm::dot(agent->transform()->forward(), Vec3::right), 0.3f);  // turned to its way
}

struct OffMeshCase {
  const char* name;
  Vector3 goal;
  bool onMeshGoal;  // the goal itself is on a mesh (an island out of reach)
  Vector3 expectedStop;  // the reachable point nearest the goal
  // Units the stop may lie farther from the goal than expectedStop: the planner
  // judges "nearest" by polygon, so an island goal gets a polygon's slack.
  float slack;
};

class OffMeshGoalTest : public AgentTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshGoalTest, StopsAtNearestReachablePointAndReportsPartial) {
  const OffMeshCase& c = GetParam();
  AddFloor(engine, Vector3(60, 0, 0), 10, 10);  // an island nobody can walk to
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 3));
  Step();  // mesh built
  ASSERT_TRUE(agent->SetDestination(c.goal));
  if (!c.onMeshGoal) {
    EXPECT_LT(Flat(agent->destination(), c.expectedStop), 0.5f);
  }
  WalkOut(agent);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  const Vector3 stop = agent->transform()->position();
  EXPECT_LT(Flat(stop, c.goal), Flat(c.expectedStop, c.goal) + c.slack);
  EXPECT_LT(Flat(stop, agent->pathEndPosition()), 0.1f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
  EXPECT_GT(FootprintDistance(agent->transform()->position(), kBoxCenter, kBoxSize), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(
    Goals, OffMeshGoalTest,
    ::testing::Values(OffMeshCase{"BeyondTheFloor", Vector3(30, 0, 3), false, Vector3(9.5f, 0, 3), 0.35f},
                      OffMeshCase{"InsideTheObstacle", Vector3(-1.5f, 0, 0), false, Vector3(-2.5f, 0, 0), 0.35f},
                      OffMeshCase{"OnAnIslandOutOfReach", Vector3(60, 0, 3), true, Vector3(9.5f, 0, 3), 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentTest, StoppedAgentHoldsItsPlaceAndResumesItsPath) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 6));
  const Vector3 goal(6, 0, 6);
  agent->SetDestination(goal);
  Step(60);
  agent->isStopped = true;
  Step();
  const Vector3 held = agent->transform()->position();
  Step(60);
  EXPECT_LT(glm::length(agent->transform()->position() - held), 1e-4f);
  EXPECT_LT(glm::length(agent->velocity()), 1e-4f);
  EXPECT_TRUE(agent->hasPath());
  agent->isStopped = false;
  WalkOut(agent);
  EXPECT_LT(Flat(agent->transform()->position(), goal), 0.1f);
}

TEST_F(AgentTest, WarpMovesAtOnceAndPlansAgainFromThere) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 0));
  const Vector3 goal(6, 0, 6);
  agent->SetDestination(goal);
  Step(10);
  ASSERT_TRUE(agent->Warp(Vector3(0, 0, -7)));
  EXPECT_LT(Flat(agent->transform()->position(), Vector3(0, 0, -7)), 1e-3f);
  EXPECT_LT(Flat(agent->nextPosition(), Vector3(0, 0, -7)), 1e-3f);
  const Vector3 before = agent->transform()->position();
  EXPECT_FALSE(agent->Warp(Vector3(100, 0, 100)));  // nowhere near the mesh
  EXPECT_EQ(agent->transform()->position(), before);
  WalkOut(agent);
  EXPECT_LT(Flat(agent->transform()->position(), goal), 0.1f);
}

TEST_F(AgentTest, ObjectMovedFromOutsideCarriesTheAgent) {
  AddFloor(engine, Vector3(60, 0, 0), 10, 10);
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 6));
  Step();
  agent->transform()->SetPosition(Vector3(-4, 0, 6));
  Step();
  EXPECT_LT(Flat(agent->nextPosition(), Vector3(-4, 0, 6)), 1e-3f);
  agent->transform()->SetPosition(Vector3(60, 0, 0));  // a jump to an island no one could walk to
  Step();
  EXPECT_LT(Flat(agent->nextPosition(), Vector3(60, 0, 0)), 1e-3f);
  agent->transform()->SetPosition(Vector3(-4, 0, 6));
  Step();
  agent->updatePosition = false;
  agent->SetDestination(Vector3(6, 0, 6));
  Step(60);
  EXPECT_LT(Flat(agent->transform()->position(), Vector3(-4, 0, 6)), 1e-3f);  // the object stays
  EXPECT_GT(agent->nextPosition().x, -2.0f);                                   // the agent walks
}

TEST_F(AgentTest, TwoAgentsCrossingKeepApart) {
  NavMeshAgent* a = AddAgent(engine, Vector3(-7, 0, 6.05f));
  NavMeshAgent* b = AddAgent(engine, Vector3(7, 0, 5.95f));
  a->SetDestination(Vector3(7, 0, 6.05f));
  b->SetDestination(Vector3(-7, 0, 5.95f));
  float closest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    Step();
    closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
  }
  EXPECT_GT(closest, 0.8f * (a->radius + b->radius));
  EXPECT_LT(Flat(a->transform()->position(), Vector3(7, 0, 6.05f)), 0.3f);
  EXPECT_LT(Flat(b->transform()->position(), Vector3(-7, 0, 5.95f)), 0.3f);
}

TEST_F(AgentTest, PausedClockHoldsAgents) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 6));
  agent->SetDestination(Vector3(6, 0, 6));
  Step(30);
  engine.SetTimeScale(0);
  const Vector3 held = agent->transform()->position();
  Step(30);
  EXPECT_EQ(agent->transform()->position(), held);
  engine.SetTimeScale(1);
  Step(10);
  EXPECT_GT(agent->transform()->position().x, held.x + 0.2f);
}

TEST_F(AgentTest, StoppingDistanceStopsShort) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 6));
  agent->stoppingDistance = 2;
  agent->SetDestination(Vector3(6, 0, 6));
  WalkOut(agent);
  Step(60);
  EXPECT_NEAR(Flat(agent->transform()->position(), Vector3(6, 0, 6)), 2.0f, 0.35f);
  EXPECT_LT(glm::length(agent->velocity()), 0.01f);
}

// A script that sends its agent after a moving target every frame.
struct Chaser : Component {
  NavMeshAgent* agent = nullptr;
  Transform* target = nullptr;
  void Update() override {
    target->Translate(Vector3(1.5f * Time::deltaTime(), 0, 0), true);
    agent->SetDestination(target->position());
  }
};

TEST_F(AgentTest, ChaserReTargetingEveryFrameKeepsUp) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-8, 0, -8));
  agent->stoppingDistance = 1;
  GameObject* target = engine.CreateObject("target");
  target->transform()->SetPosition(Vector3(-8, 0, 6));
  auto* chaser = agent->gameObject()->AddComponent<Chaser>();
  chaser->agent = agent;
  chaser->target = target->transform();
  for (int i = 0; i < 540; ++i) {  // the target walks 13.5 units
    Step();
    EXPECT_GT(FootprintDistance(agent->transform()->position(), kBoxCenter, kBoxSize), 0.2f);
  }
  EXPECT_LT(Flat(agent->destination(), target->transform()->position()), 0.05f);
  EXPECT_LT(Flat(agent->transform()->position(), target->transform()->position()), 1.5f);
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
}

TEST_F(AgentTest, RebuildKeepsAgentsWalkingToTheirGoals) {
  NavMeshAgent* agent = AddAgent(engine, Vector3(-6, 0, 6));
  const Vector3 goal(6, 0, 6);
  agent->SetDestination(goal);
  Step(30);
  const Vector3 before = agent->transform()->position();
  AddBox(engine, Vector3(2, 1, 6), Vector3(1, 2, 6));  // a wall across its way
  Step();
  EXPECT_LT(Flat(agent->transform()->position(), before), 0.2f);
  WalkOut(agent);
  EXPECT_LT(Flat(agent->transform()->position(), goal), 0.1f);
}

// Ten agents crossing a floor with obstacles, hashed at the end.
std::uint64_t CrowdRunHash() {
  Engine engine(HeadlessConfig(7));
  AddFloor(engine, Vector3(0.0f), 30, 30);
  AddBox(engine, Vector3(0, 1, 0), Vector3(4, 2, 4));
  AddBox(engine, Vector3(-6, 1, 5), Vector3(2, 2, 6));
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 10; ++i) {
    NavMeshAgent* a = AddAgent(engine, Vector3(-12, 0, -9 + 2 * i), 2.5f + 0.2f * i);
    a->SetDestination(Vector3(12, 0, 9 - 2 * i));
    agents.push_back(a);
  }
  engine.StepFrames(240);
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < 10; ++i) {
    Vector3 p = agents[i]->transform()->position();
    std::uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    for (std::uint32_t b : bits) hash = (hash ^ b) * 1099511628211ull;
    EXPECT_GT(Flat(p, Vector3(-12, 0, -9 + 2 * i)), 4.0f);  // everyone got going
  }
  return hash;
}

TEST(CrowdDeterminism, SameRunSameEndPositions) { EXPECT_EQ(CrowdRunHash(), CrowdRunHash()); }

}  // namespace
}  // namespace wb::test
