#pragma once
// The crowd's steering, over Detour's corridor, local boundary and velocity
// sampling. Each agent's corners are kept while its corridor stays the same
// and found again only when it changes (a new polygon, a shortcut, a new
// path), when the agent nears its next corner, or every few frames.
//
// A step is split in phases; inside a phase each agent writes only its own
// data and reads the others' from the phase before, so the agents can be
// shared out between jobs on threads and the result is the same for any
// number of jobs or threads.
#include <DetourLocalBoundary.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include "platform/backend/recast/VelocitySampler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wb {

class WorkerPool;

class SteeredCrowd {
 public:
  static constexpr int kMaxCorners = 4;
  static constexpr int kMaxNeighbours = 6;

  struct Params {
    float radius = 0.5f, height = 2, maxSpeed = 3.5f, maxAcceleration = 8;
    float queryRange = 4;       // neighbours and walls nearer are steered around
    float shortcutRange = 8;    // path shortcuts are looked for this far ahead
    float separationWeight = 2;
    bool anticipateTurns = true;
  };

  struct Settings {
    int maxAgents = 256;
    int maxPath = 256;          // polygons in a corridor
    int jobs = 4;               // pieces a step is shared out in [1, 16]
    int shortcutEveryFrames = 4;
    int cornersEveryFrames = 8;  // kept corners are found again at least this often
    int pathsPerStep = 8;        // path plans per step; later ones wait their turn
    bool avoidOnlyOnTheWay = true;
    bool optimizeTopology = true;
    dtObstacleAvoidanceParams avoidance{};
  };

  enum class Target : unsigned char { None, Requested, Valid, Failed };

  struct Agent {
    bool active = false;
    bool onMesh = false;
    bool partial = false;  // the corridor ends short of the target
    bool replan = false;   // a new plan is asked for; the old corridor is walked meanwhile
    bool queued = false;
    Target target = Target::None;
    Params params;
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    float pos[3] = {}, vel[3] = {}, dvel[3] = {}, nvel[3] = {};
    float newVel[3] = {};
    float desiredSpeed = 0;
    dtPolyRef targetRef = 0;
    float targetPos[3] = {};
    float corners[kMaxCorners * 3] = {};
    unsigned char cornerFlags[kMaxCorners] = {};
    int ncorners = 0;
    std::uint64_t cornersKey = 0;  // the corridor the corners were found on
    int neighbours[kMaxNeighbours] = {};
    int nneighbours = 0;
    float topologyTime = 0;
    bool avoid = false;
  };

  SteeredCrowd();
  ~SteeredCrowd();
  SteeredCrowd(const SteeredCrowd&) = delete;
  SteeredCrowd& operator=(const SteeredCrowd&) = delete;

  // `planner` plans the paths (on the calling thread); it outlives the crowd.
  bool Init(const Settings& settings, const dtNavMesh* mesh, dtNavMeshQuery* planner, const dtQueryFilter& filter);

  int capacity() const { return settings_.maxAgents; }
  int count() const { return count_; }
  // The slot's agent if it is in use, else null.
  Agent* Get(int id);
  const Agent* Get(int id) const;

  // -1 when full. An agent off the mesh (no `ref`) stands until warped.
  int Add(dtPolyRef ref, const float* pos, const Params& params);
  void Remove(int id);
  void SetParams(int id, const Params& params);
  // Plans a path to `pos` on `ref`, in the next steps (at most pathsPerStep a step).
  bool RequestTarget(int id, dtPolyRef ref, const float* pos);
  // A target that moved a little: slides the corridor's end, no new plan.
  bool SlideTarget(int id, const float* pos);
  void ResetTarget(int id);
  void SetVelocity(int id, const float* vel);
  // Slides the agent along the mesh to `pos`.
  void Move(int id, const float* pos);
  // Puts the agent at `pos` on `ref` with no corridor and no target.
  void Warp(int id, dtPolyRef ref, const float* pos);

  void Update(float dt, WorkerPool* workers);

 private:
  // What one piece of a step needs for itself: Detour's queries keep scratch state.
  struct Job {
    dtNavMeshQuery* query = nullptr;
    VelocitySampler sampler;
    int due = -1;  // its longest-waiting walker due a corridor re-plan
  };
  void PlanPaths();
  void Gather(Job& job, int lo, int hi, float dt);
  void ChooseReplan();
  void SizeGrid();
  void SortGrid();
  void FindNeighbours(Agent& ag, int self) const;
  void Plan(Agent& ag, int self, Job& job);
  void FindCorners(Agent& ag, Job& job);
  void Avoid(Agent& ag, int self, Job& job, float dt);
  void Collide(Agent& ag, int self, int from);
  void Settle(Agent& ag, int self, Job& job);
  // Calls range(job, lo, hi) for the jobs' ranges of active_, on the threads.
  template <class F>
  void ForRanges(WorkerPool* workers, F&& range);
  // Calls step(agent, id, job) for every agent of active_, on the threads.
  template <class F>
  void ForAll(WorkerPool* workers, F&& step);

  Settings settings_;
  const dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* planner_ = nullptr;
  dtQueryFilter filter_;
  std::unique_ptr<Agent[]> agents_;
  int count_ = 0;
  std::vector<int> active_;  // ids of agents steered this step, in id order
  // Per slot, read without touching the agents: in use and on the mesh; query range.
  std::vector<unsigned char> steered_;
  std::vector<float> range_;
  // Per slot, where the agent is headed between the move and the settling:
  // the overlap passes go between the two, reading only these.
  struct Spot {
    float at[3] = {};
    float radius = 0;
  };
  std::vector<Spot> spots_[2];
  std::vector<Job> jobs_;
  std::vector<int> queue_;  // agents waiting for a plan, oldest first
  std::vector<dtPolyRef> pathScratch_;
  // Neighbour grid: square cells, hashed; per bucket a run of `cellItems_`.
  struct GridItem {
    float x, y, z, halfHeight;
    int id, cx, cz;
  };
  std::vector<int> cellStart_, itemCell_, cellFill_;
  std::vector<GridItem> cellItems_, sorted_;
  float cell_ = 1;
  std::uint32_t cellMask_ = 0;
  unsigned frame_ = 0;
  int replan_ = -1;  // the agent whose corridor is planned again this step
};

}  // namespace wb
