/*
 * Turns registered walkable sources, obstacles and agents into a mesh plus a crowd, and moves that
 * crowd once per frame. Components register through the Add and Remove calls; changes to sources,
 * obstacles, scene or config only set dirty_, and Simulate rebuilds before stepping. Build gathers
 * the geometry, hands it to the backend and puts the agents back into the new crowd. Raising
 * generation_ there expires the cached answers of SnapToMesh. Queries go to the backend, with
 * CalculatePath snapping its two ends first.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"

namespace wb {

NavigationWorld::NavigationWorld(std::unique_ptr<NavigationBackend> backend, NavigationConfig config)
    : backend_(std::move(backend)), config_(config) {}

NavigationWorld::~NavigationWorld() {
  // Components that outlive the world (engine shutdown order) must not call back.
  for (NavMeshAgent* a : agents_) a->world_ = nullptr;
  for (NavWalkable* s : sources_) s->world_ = nullptr;
  for (NavObstacle* o : obstacles_) o->world_ = nullptr;
}

NavigationWorld& NavigationWorld::Get() {
  Engine& engine = Engine::Current();
  if (auto* world = engine.GetSystem<NavigationWorld>()) return *world;
  // Recast needs no device: the same backend serves headless runs.
  return *engine.AddSystem(std::make_unique<NavigationWorld>(CreateRecastNavigationBackend()));
}

// Marks the mesh stale but builds nothing; with autoBuild off the mark waits until Build is called
// or autoBuild returns. The queries read config_ directly, so a new snapDistance reaches uncached
// searches at once.
void NavigationWorld::SetConfig(const NavigationConfig& config) {
  config_ = config;
  dirty_ = true;
}

// --- Build --------------------------------------------------------------------

bool NavigationWorld::Build() {
  // Cleared here too, so that a direct call also cancels the rebuild pending for the next step.
  dirty_ = false;
  const auto start = std::chrono::steady_clock::now();
  // Agents keep their places; they rejoin the new crowd below.
  std::vector<Vector3> places;
  places.reserve(agents_.size());
  // Positions are taken before the backend drops its agents. places[i] belongs to agents_[i], so
  // the list must keep its order until the rejoin loop below.
  for (NavMeshAgent* a : agents_) {
    places.push_back(a->JoinPosition());
    a->LeftCrowd();
  }

  scratch_.vertices.clear();
  scratch_.triangles.clear();
  scratch_.carved.clear();
  for (NavWalkable* s : sources_) s->Collect(scratch_, config_.build);
  for (NavObstacle* o : obstacles_) o->Collect(scratch_, config_.build);
  lastBuild_ = {};
  // Raised even when the build then fails, since snaps cached on the old mesh are void either way.
  ++generation_;
  NavigationConfig sized = config_;
  // The computed size goes into a copy: written to config_, it would become the new minimum and
  // the crowd could never shrink again.
  sized.crowd.maxAgents = capacity_ = CrowdSizeFor();
  // Without triangles the backend is not asked at all, and the branch below clears the old mesh.
  bool built = !scratch_.triangles.empty() && backend_->Build(scratch_, sized, lastBuild_);
  if (!built) {
    backend_->Clear();
    if (!sources_.empty()) Log::Warn("navmesh build failed ({} sources, {} obstacles)", sources_.size(), obstacles_.size());
  }
  // Replaces any time the backend reported with the whole span, collecting included but rejoining
  // agents not.
  lastBuild_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (built)
    for (std::size_t i = 0; i < agents_.size(); ++i) {
      int id = backend_->AddAgent(places[i], agents_[i]->Params());
      if (id < 0) Log::Once("navcrowd-full", "navigation crowd is full; agents beyond it stand still");
      else agents_[i]->JoinedCrowd(id);
    }
  return built;
}

// Room for every agent of the scene, switched off or not (a level's pool
// comes out later), within the configured bounds.
int NavigationWorld::CrowdSizeFor() const {
  // With maxAgents 256 and agentLimit 1000, 40 agents give 256, 300 give 300 and 1500 give 1000. A
  // limit below 1 counts as 1.
  const int limit = std::max(1, config_.crowd.agentLimit);
  std::size_t all = agents_.size();
  if (Engine::HasCurrent()) all = std::max(all, Engine::Current().FindObjectsOfType<NavMeshAgent>(true).size());
  const int wanted = std::max(config_.crowd.maxAgents, static_cast<int>(std::min<std::size_t>(all, limit)));
  return std::clamp(wanted, 1, limit);
}

// --- Queries --------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const {
  hit = {};
  Vector3 found;
  const Vector3 ext(maxDistance, maxDistance, maxDistance);
  if (maxDistance <= 0 || !backend_->FindNearest(point, ext, found)) return false;
  const float d = glm::length(found - point);
  // The search volume is a box, so its corners reach too far: for maxDistance 2, a point 1.5 away
  // in both x and z is 2.12 away and is refused.
  if (d > maxDistance) return false;
  hit.position = found;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavigationWorld::SnapToMesh(const Vector3& point, Vector3& out) const {
  if (!backend_->HasMesh()) return false;
  const std::uint32_t h = (std::bit_cast<std::uint32_t>(point.x) * 73856093u) ^
                          (std::bit_cast<std::uint32_t>(point.y) * 19349663u) ^
                          (std::bit_cast<std::uint32_t>(point.z) * 83492791u);
  // The shift folds high bits into the low nine that pick one of 512 slots. Points sharing a slot
  // evict each other, so the full point is compared below. Misses are cached as well. The method
  // is const yet writes here, so calls must not overlap on several threads.
  Snap& s = snaps_[(h ^ (h >> 15)) % kSnapSlots];
  if (s.generation != generation_ || s.point != point) {
    s.found = SnapUncached(point, s.out);
    s.point = point;
    s.generation = generation_;
  }
  if (s.found) out = s.out;
  return s.found;
}

bool NavigationWorld::SnapUncached(const Vector3& point, Vector3& out) const {
  // Widening boxes: cheap for the usual near miss, still finds a far-off mesh.
  const float widest = 1e4f;
  // A snapDistance of 2 tries 2, 8, 32 and so on up to 8192, then gives up. The floor of 0.1 keeps
  // a zero distance from looping forever, as 0 * 4 never grows.
  for (float d = std::max(config_.snapDistance, 0.1f); d < widest; d *= 4) {
    const Vector3 ext(d, std::max(d, config_.build.agentHeight), d);
    if (backend_->FindNearest(point, ext, out)) return true;
  }
  return false;
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path.Clear();
  Vector3 start, end;
  const Vector3 ext(config_.snapDistance, std::max(config_.snapDistance, config_.build.agentHeight),
                    config_.snapDistance);
  // The start must lie near the mesh, while the end may be snapped from far away.
  if (!backend_->FindNearest(from, ext, start) || !SnapToMesh(to, end)) return false;
  if (!backend_->CalculatePath(start, end, path)) return false;
  // Only the horizontal shift counts. With cells of 0.3, an end moved by 0.2 in x and z stays
  // within tolerance (0.08 against 0.09); 0.3 and 0.1 makes the path partial.
  const float dx = end.x - to.x, dz = end.z - to.z, tol = config_.build.cellSize;
  if (dx * dx + dz * dz > tol * tol) path.status = NavMeshPathStatus::PathPartial;
  return true;
}

bool NavigationWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
  return backend_->Raycast(from, to, hit);
}

// --- Frame --------------------------------------------------------------------

void NavigationWorld::Simulate(float deltaTime) {
  if (dirty_ && config_.autoBuild) {
    // With no source left this clears the mesh.
    if (!sources_.empty() || backend_->HasMesh()) Build();
    dirty_ = false;
  }
  // Checked after the rebuild, so a paused game still gets its new mesh.
  if (deltaTime <= 0 || !backend_->HasMesh()) return;
  WorkerPool* pool = Engine::HasCurrent() ? &Engine::Current().workers() : nullptr;
  // The objects' moves reach the crowd here, on this thread.
  stepped_.clear();
  bool apart = true;
  for (NavMeshAgent* a : agents_)
    if (a->crowdId_ >= 0) {
      a->PreStep();
      // The call stands left of && so that it runs for each stepped agent, even after one has
      // returned false; its preparation is needed regardless.
      apart = a->ReadyToWriteBack() && apart;
      stepped_.push_back(a);
    }
  backend_->SetWorkers(pool);
  backend_->Update(deltaTime);
  WriteBack(apart ? pool : nullptr, deltaTime);
}

// Each agent writes only its own object (and what hangs under it), so the
// write-back is shared out when no agent's object is under another's: by
// tree, as the later phases that read those objects share them.
void NavigationWorld::WriteBack(WorkerPool* pool, float deltaTime) {
  const std::size_t n = stepped_.size();
  // Below 32 agents, two jobs' worth, the calling thread does the work alone.
  if (!pool || pool->threads() <= 1 || n < 2 * static_cast<std::size_t>(kWriteBacksPerJob)) {
    for (NavMeshAgent* a : stepped_) a->PostStep(deltaTime);
    return;
  }
  pool->RunByTree(
      stepped_, writeShares_, [](NavMeshAgent* a) { return a->transform()->root(); },
      [deltaTime](NavMeshAgent* a) { a->PostStep(deltaTime); });
}

// --- Bookkeeping ----------------------------------------------------------------

void NavigationWorld::AddSource(NavWalkable* source) {
  sources_.push_back(source);
  // Only a mark, so many sources enabled in one frame cost a single build.
  dirty_ = true;
}

void NavigationWorld::RemoveSource(NavWalkable* source) {
  std::erase(sources_, source);
  dirty_ = true;
}

void NavigationWorld::AddObstacle(NavObstacle* obstacle) {
  obstacles_.push_back(obstacle);
  dirty_ = true;
}

void NavigationWorld::RemoveObstacle(NavObstacle* obstacle) {
  std::erase(obstacles_, obstacle);
  dirty_ = true;
}

void NavigationWorld::AddAgent(NavMeshAgent* agent) {
  agent->worldIndex_ = agents_.size();
  agents_.push_back(agent);
  // Without a mesh the agent is just listed; the next successful Build adds it to the crowd.
  if (backend_->HasMesh()) JoinCrowd(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent* agent) {
  std::size_t i = agent->worldIndex_;
  // The index is checked against the list, so removing an agent that is not registered does
  // nothing.
  if (i >= agents_.size() || agents_[i] != agent) return;
  if (agent->crowdId_ >= 0) backend_->RemoveAgent(agent->crowdId_);
  agent->LeftCrowd();
  // The last agent fills the gap and takes over its index: removing A from A, B, C leaves C, B.
  // This avoids a search but does not keep the order.
  agents_[i] = agents_.back();
  agents_[i]->worldIndex_ = i;
  agents_.pop_back();
}

void NavigationWorld::JoinCrowd(NavMeshAgent* agent) {
  int id = backend_->AddAgent(agent->JoinPosition(), agent->Params());
  if (id < 0) {
    // Larger at the next step, when the limit allows; it joins then.
    if (capacity_ < config_.crowd.agentLimit) dirty_ = true;
    else Log::Once("navcrowd-full", "navigation crowd is full; agents beyond it stand still");
    return;
  }
  agent->JoinedCrowd(id);
  if (!agent->isOnNavMesh())
    Log::Once("navagent-offmesh:" + agent->name(), "NavMeshAgent '" + agent->name() +
                                                      "' is not near the navigation mesh; it stands until warped");
}

}  // namespace wb
