// The crowd and its destinations: the crowd has room for a level's whole pool,
// switched off at the build, up to its limit; agents sent to the same slot
// every frame cost one snap and one plan, however many share the slot; ranks
// from four sides cross without standing inside each other, and the run is
// the same however the step is shared out: one job or four, one thread or four.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/navigation/NavTestScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// The Recast backend, counting what the facade asks of it.
class CountingBackend : public NavigationBackend {
 public:
  // Takes ownership of the real backend, which must not be null, since every call is passed on to
  // it.
  explicit CountingBackend(std::unique_ptr<NavigationBackend> inner) : inner_(std::move(inner)) {}
  // Totals since construction, never reset; a test takes the difference between two readings.
  int nearest = 0, targets = 0;

  bool Build(const NavBuildInput& in, const NavigationConfig& c, NavBuildStats& s) override { return inner_->Build(in, c, s); }
  void Clear() override { inner_->Clear(); }
  bool HasMesh() const override { return inner_->HasMesh(); }
  bool FindNearest(const Vector3& p, const Vector3& e, Vector3& out) const override {
    ++const_cast<CountingBackend*>(this)->nearest;
    return inner_->FindNearest(p, e, out);
  }
  bool CalculatePath(const Vector3& a, const Vector3& b, NavMeshPath& p) override { return inner_->CalculatePath(a, b, p); }
  bool Raycast(const Vector3& a, const Vector3& b, NavMeshHit& h) override { return inner_->Raycast(a, b, h); }
  int AddAgent(const Vector3& p, const NavAgentParams& a) override { return inner_->AddAgent(p, a); }
  void RemoveAgent(int id) override { inner_->RemoveAgent(id); }
  void SetAgentParams(int id, const NavAgentParams& p) override { inner_->SetAgentParams(id, p); }
  bool SetAgentTarget(int id, const Vector3& p) override {
    ++targets;
    return inner_->SetAgentTarget(id, p);
  }
  void ResetAgentTarget(int id) override { inner_->ResetAgentTarget(id); }
  void SetAgentVelocity(int id, const Vector3& v) override { inner_->SetAgentVelocity(id, v); }
  void MoveAgent(int id, const Vector3& p) override { inner_->MoveAgent(id, p); }
  bool WarpAgent(int id, const Vector3& p) override { return inner_->WarpAgent(id, p); }
  void GetAgentState(int id, NavAgentState& s) const override { inner_->GetAgentState(id, s); }
  float RemainingDistance(int id) const override { return inner_->RemainingDistance(id); }
  void Update(float dt) override { inner_->Update(dt); }
  void SetWorkers(WorkerPool* w) override { inner_->SetWorkers(w); }

 private:
  std::unique_ptr<NavigationBackend> inner_;
};

// The expected number is the smaller of pool and limit: 400 agents under a limit of 300 leave 100
// without a place.
struct PoolCase {
  int pool;
  int limit;
  int walking;  // agents on the mesh once the pool is out
};

class CrowdPool : public EngineTest, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(CrowdPool, PoolSwitchedOffAtTheBuildFindsRoomWhenReleased) {
  const PoolCase c = GetParam();
  NavigationConfig config;
  // Set before the first step, so the limit is already in force when the mesh is built.
  config.crowd.agentLimit = c.limit;
  NavigationWorld::Get().SetConfig(config);
  AddFloor(engine, Vector3(0.0f), 80, 80);
  std::vector<NavMeshAgent*> pool;
  for (int i = 0; i < c.pool; ++i) {
    // Rows of 39, two units apart, from -38 to 38 on a floor reaching 40 each way. Agent 38 stands
    // at x 38, agent 39 starts the next row at x -38, z -36. All stand over floor, so a full crowd
    // is what can keep one off the mesh.
    NavMeshAgent* a = AddAgent(engine, Vector3(-38 + 2.0f * static_cast<float>(i % 39), 0, -38 + 2.0f * static_cast<float>(i / 39)));
    a->gameObject()->SetActive(false);
    pool.push_back(a);
  }
  Step();  // the mesh, with the pool away
  for (NavMeshAgent* a : pool) a->gameObject()->SetActive(true);
  Step();
  int walking = 0;
  // Each bool adds 0 or 1.
  for (NavMeshAgent* a : pool) walking += a->isOnNavMesh();
  EXPECT_EQ(walking, c.walking);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CrowdPool,
                         ::testing::Values(PoolCase{100, 1000, 100}, PoolCase{400, 1000, 400}, PoolCase{400, 300, 300}));

using NavDestinations = EngineTest;

// The snap belongs to the slot and is shared; the plan belongs to the agent. Repeating the same
// destination must cost neither again.
TEST_F(NavDestinations, SlotSentEveryFrameIsSnappedOnceAndPlannedOncePerAgent) {
  auto backend = std::make_unique<CountingBackend>(CreateRecastNavigationBackend());
  // Taken before the move below, after which the navigation world owns the backend; the pointer is
  // good only while that world lives.
  CountingBackend* counts = backend.get();
  engine.AddSystem(std::make_unique<NavigationWorld>(std::move(backend)));
  AddFloor(engine, Vector3(0.0f), 40, 40);
  NavMeshAgent* a = AddAgent(engine, Vector3(-15, 0, -15));
  NavMeshAgent* b = AddAgent(engine, Vector3(15, 0, -15));
  // Builds the mesh and settles the agents first, so their setup stays out of the readings below.
  Step();
  const Vector3 slot(0, 0, 12);
  const int nearestBefore = counts->nearest, targetsBefore = counts->targets;
  for (int frame = 0; frame < 60; ++frame) {
    a->SetDestination(slot);
    b->SetDestination(slot);
    Step();
  }
  // 60 frames with two agents make 120 SetDestination calls, yet only two targets, one for each
  // agent, and a single snap reach the backend.
  EXPECT_EQ(counts->targets - targetsBefore, 2);
  EXPECT_EQ(counts->nearest - nearestBefore, 1);
  EXPECT_TRUE(a->hasPath());
  // The slot is about 30.9 units from the start. Being more than 1 and less than that away shows
  // the agent is under way, so the repeated calls did not keep restarting it.
  EXPECT_LT(Flat(a->nextPosition(), Vector3(-15, 0, -15)), Flat(slot, Vector3(-15, 0, -15)));
  EXPECT_GT(Flat(a->nextPosition(), Vector3(-15, 0, -15)), 1.0f);
}

struct CrossingRun {
  std::vector<Vector3> places;
  float worstOverlap = 0;  // deepest two agents stood inside each other, units
  int arrived = 0;         // within 2 units of their goal
};

// Four ranks of 20, one from each side, each sent across the field through
// the others while a post stands in the middle.
CrossingRun Cross(int threads, int jobs = 4) {
  EngineConfig config = HeadlessConfig(3);
  config.threads = threads;
  Engine engine(config);
  NavigationConfig nav;
  nav.crowd.jobs = jobs;
  NavigationWorld::Get().SetConfig(nav);
  AddFloor(engine, Vector3(0.0f), 60, 60);
  AddBox(engine, Vector3(0, 1, 0), Vector3(2, 2, 2));
  const Vector3 sides[4] = {{-24, 0, 0}, {24, 0, 0}, {0, 0, -24}, {0, 0, 24}};
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  engine.StepFrames(1);
  for (int s = 0; s < 4; ++s) {
    const Vector3 across(-sides[s].z / 24, 0, sides[s].x / 24);
    for (int k = 0; k < 20; ++k) {
      const Vector3 at = sides[s] + across * (1.2f * static_cast<float>(k % 5) - 2.4f) +
                         sides[s] * (0.05f * static_cast<float>(k / 5));
      NavMeshAgent* a = AddAgent(engine, at);
      a->radius = 0.35f;
      agents.push_back(a);
      goals.push_back(Vector3(-at.x, 0, -at.z));
    }
  }
  engine.StepFrames(1);
  for (std::size_t i = 0; i < agents.size(); ++i) agents[i]->SetDestination(goals[i]);
  CrossingRun run;
  for (int frame = 0; frame < 1500; ++frame) {
    engine.StepFrames(1);
    if (frame % 10) continue;
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j)
        run.worstOverlap = std::max(run.worstOverlap, 0.7f - Flat(agents[i]->nextPosition(), agents[j]->nextPosition()));
  }
  for (std::size_t i = 0; i < agents.size(); ++i) {
    run.places.push_back(agents[i]->nextPosition());
    run.arrived += Flat(agents[i]->nextPosition(), goals[i]) < 2.0f;
  }
  return run;
}

TEST(NavCrowdGroups, RanksFromFourSidesCrossApartAndTheRunIsTheSameOnFourThreads) {
  const CrossingRun one = Cross(1);
  EXPECT_GE(one.arrived, 60);
  EXPECT_LT(one.worstOverlap, 0.7f * 0.5f);  // a touch deep in the press, never half inside
  const CrossingRun runs[] = {Cross(1, 1), Cross(4), Cross(3, 7)};
  for (const CrossingRun& run : runs) {
    ASSERT_EQ(run.places.size(), one.places.size());
    for (std::size_t i = 0; i < one.places.size(); ++i) {
      EXPECT_EQ(run.places[i].x, one.places[i].x) << "agent " << i;
      EXPECT_EQ(run.places[i].z, one.places[i].z) << "agent " << i;
    }
  }
}

}  // namespace
}  // namespace wb::test
