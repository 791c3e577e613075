// One frame of 100 agents on a village mesh (120 x 120 units, 40 obstacles),
// walking between six gathering spots the way zombies converge on doors and
// barricades, so they meet, queue and cross: stock DetourCrowd steering
// against the game's tuned settings. Counters report how close agents came to each other
// over ten further seconds, to show that cheaper steering still keeps them apart.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/BenchVillage.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using namespace wb;

constexpr int kAgents = 100;
constexpr float kFrame = 1.0f / 60.0f;

// DetourCrowd as it comes: 7 x 2 x 5 velocity samples for every agent every
// frame, neighbours and walls within 12 radii, shortcuts looked for 30 radii
// ahead every frame.
NavigationConfig StockConfig() {
  NavigationConfig c;
  c.crowd.avoidanceDivisions = 7;
  c.crowd.avoidanceRings = 2;
  c.crowd.avoidanceDepth = 5;
  c.crowd.avoidanceHorizon = 2.5f;
  c.crowd.collisionQueryRadii = 12;
  c.crowd.pathOptimizationRadii = 30;
  c.crowd.shortcutEveryFrames = 1;
  c.crowd.avoidOnlyOnTheWay = false;
  return c;
}

Vector3 RandomPoint(RandomGenerator& rng) { return Vector3(rng.Range(-30.0f, 30.0f), 0, rng.Range(-40.0f, 40.0f)); }

// A spot near one of six gathering places; with `oneDoor`, every other goal is
// the same door, where agents queue and jostle (the worst case of a level).
Vector3 GatheringPoint(RandomGenerator& rng, bool oneDoor) {
  if (oneDoor && rng.Range(0, 2) == 0) return Vector3(rng.Range(-3.0f, 3.0f), 0, -33);
  // Street crossings in the middle of the village, 28 to 44 units apart.
  static const Vector3 spots[] = {{-14, 0, -11}, {14, 0, -11}, {-14, 0, 11}, {14, 0, 11}, {0, 0, -33}, {0, 0, 33}};
  return spots[rng.Range(0, 6)] + Vector3(rng.Range(-3.0f, 3.0f), 0, rng.Range(-3.0f, 3.0f));
}

struct Crowd {
  Crowd(const NavigationConfig& config, bool oneDoor) : engine(EngineConfig{}), oneDoor(oneDoor) {
    bench::BuildNavVillage(engine);
    NavigationWorld::Get().SetConfig(config);
    NavigationWorld::Get().Build();
    for (int i = 0; i < kAgents; ++i) {
      GameObject* go = engine.CreateObject("walker");
      go->transform()->SetPosition(RandomPoint(engine.random()));
      auto* a = go->AddComponent<NavMeshAgent>();
      a->speed = engine.random().Range(2.0f, 4.0f);
      a->radius = 0.4f;
      a->Warp(go->transform()->position());
      a->SetDestination(GatheringPoint(engine.random(), oneDoor));
      agents.push_back(a);
    }
    engine.StepFrames(120);  // paths planned, everyone under way
  }
  // What a game script would do: a new goal for whoever arrived.
  void Retarget() {
    for (NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < 1.0f) a->SetDestination(GatheringPoint(engine.random(), oneDoor));
  }
  // Closest approach between two agents, as a fraction of their radii summed.
  float ClosestRatio() const {
    float best = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i)
      for (std::size_t j = i + 1; j < agents.size(); ++j) {
        Vector3 d = agents[i]->nextPosition() - agents[j]->nextPosition();
        best = std::min(best, std::hypot(d.x, d.z) / (agents[i]->radius + agents[j]->radius));
      }
    return best;
  }
  Engine engine;
  bool oneDoor;
  std::vector<NavMeshAgent*> agents;
};

void BM_CrowdFrame100Agents(benchmark::State& state) {
  Log::Configure({}, "warn");
  Crowd crowd(state.range(0) == 0 ? StockConfig() : NavigationConfig{}, state.range(1) == 1);
  NavigationWorld& world = NavigationWorld::Get();
  for (auto _ : state) {
    crowd.Retarget();
    world.Simulate(kFrame);
  }
  // Ten more seconds, watching how close agents come.
  float worst = 1e9f;
  int overlapFrames = 0;
  for (int f = 0; f < 600; ++f) {
    crowd.Retarget();
    world.Simulate(kFrame);
    const float r = crowd.ClosestRatio();
    worst = std::min(worst, r);
    if (r < 0.8f) ++overlapFrames;
  }
  state.counters["closestRatio"] = worst;          // 1 = discs just touching
  state.counters["framesBelow0.8"] = overlapFrames;  // of 600
  state.SetLabel(std::string(state.range(0) == 0 ? "stock DetourCrowd" : "tuned (NavigationConfig defaults)") +
                 (state.range(1) == 1 ? ", half the goals at one door" : ", six gathering spots"));
}
BENCHMARK(BM_CrowdFrame100Agents)
    ->ArgNames({"tuned", "oneDoor"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
