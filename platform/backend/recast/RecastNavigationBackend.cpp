#include "platform/navigation/NavigationBackend.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/backend/recast/CrowdSeparation.h"

namespace wb {
namespace {

constexpr unsigned short kWalkFlag = 1;
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 512;
constexpr int kMaxGroups = 16;

struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };
struct NavMeshDeleter { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct QueryDeleter { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };
struct CrowdDeleter { void operator()(dtCrowd* p) const { dtFreeCrowd(p); } };

const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

// Recast reports through its context; timers stay off, errors reach our log.
class LogContext : public rcContext {
 public:
  LogContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    if (category == RC_LOG_ERROR) Log::Error("navmesh build: {}", msg);
  }
};

class RecastNavigationBackend final : public NavigationBackend {
 public:
  bool Build(const NavBuildInput& input, const NavigationConfig& config, NavBuildStats& stats) override;
  void Clear() override;
  bool HasMesh() const override { return mesh_ != nullptr; }

  bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& out) const override;
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) override;
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) override;

  int AddAgent(const Vector3& position, const NavAgentParams& params) override;
  void RemoveAgent(int id) override;
  void SetAgentParams(int id, const NavAgentParams& params) override;
  bool SetAgentTarget(int id, const Vector3& point) override;
  void ResetAgentTarget(int id) override;
  void SetAgentVelocity(int id, const Vector3& velocity) override;
  void MoveAgent(int id, const Vector3& position) override;
  bool WarpAgent(int id, const Vector3& position) override;
  void GetAgentState(int id, NavAgentState& state) const override;
  float RemainingDistance(int id) const override;
  void Update(float deltaTime) override;
  void SetWorkers(WorkerPool* workers) override { workers_ = workers; }

 private:
  rcConfig MakeConfig(const NavBuildInput& input, const NavMeshBuildSettings& s) const;
  bool Voxelise(const NavBuildInput& input, const rcConfig& cfg, std::unique_ptr<rcCompactHeightfield, CompactDeleter>& chf);
  bool BuildRegions(rcCompactHeightfield& chf, const rcConfig& cfg, NavMeshBuildSettings::Partition partition);
  bool CreateMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                  const NavMeshBuildSettings& s);
  bool CreateCrowd(const CrowdSettings& c);
  dtCrowdAgentParams AgentParams(const NavAgentParams& p) const;
  dtPolyRef NearestPoly(const Vector3& point, const float* halfExtents, float* nearest) const;
  // The crowd is split in groups steered apart (each its own DetourCrowd, so
  // groups can step on separate threads); agents of different groups are
  // only kept from overlapping, after the groups' steps. An id is
  // group * stride_ + the agent's index in its group's crowd.
  struct Group {
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<dtCrowdAgent*> active;
  };
  dtCrowdAgent* Agent(int id) const;
  dtCrowd* CrowdOf(int id) const { return groups_[static_cast<std::size_t>(id / stride_)].crowd.get(); }
  int GroupFor(const Vector3& position) const;
  void ChooseSteering(Group& group);
  void SeparateGroups();

  LogContext ctx_;
  NavigationConfig config_;
  std::vector<unsigned char> triAreas_;
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::vector<Group> groups_;
  int stride_ = 1;        // room in each group: the whole crowd may stand in one
  int agentCount_ = 0;    // all groups together, never above stride_
  mutable std::vector<int> groupCount_;  // scratch of GroupFor
  dtQueryFilter filter_;
  // The last settled partial flag per agent: the crowd clears it while re-planning.
  mutable std::vector<unsigned char> partial_;
  unsigned frame_ = 0;  // crowd updates so far, for steps taken in turns
  WorkerPool* workers_ = nullptr;
  CrowdSeparation separation_;
  std::vector<dtPolyRef> pathScratch_ = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> straightScratch_ = std::vector<float>(kMaxPathPolys * 3);
};

// --- Build --------------------------------------------------------------------

rcConfig RecastNavigationBackend::MakeConfig(const NavBuildInput& input, const NavMeshBuildSettings& s) const {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = std::clamp(s.vertsPerPoly, 3, DT_VERTS_PER_POLYGON);
  // This Recast build crashes without detail samples: never go under 0.9 cells.
  cfg.detailSampleDist = s.cellSize * std::max(s.detailSampleDistance, 0.9f);
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  const int nverts = static_cast<int>(input.vertices.size() / 3);
  rcCalcBounds(input.vertices.data(), nverts, cfg.bmin, cfg.bmax);
  // Room above the highest floor for the agent, so roofs keep their clearance test.
  cfg.bmax[1] += s.agentHeight;
  // Voxel tops round up a cell; starting just under a cell below the lowest
  // floor puts that floor's surface back at its own height.
  cfg.bmin[1] -= 0.99f * s.cellHeight;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Phases 1-4: triangles to voxels, filtered, compacted, carved, eroded.
bool RecastNavigationBackend::Voxelise(const NavBuildInput& input, const rcConfig& cfg,
                                       std::unique_ptr<rcCompactHeightfield, CompactDeleter>& chf) {
  const int nverts = static_cast<int>(input.vertices.size() / 3);
  const int ntris = static_cast<int>(input.triangles.size() / 3);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;

  // 1. Rasterise: slopes up to the limit are floor, the rest solid.
  triAreas_.assign(ntris, 0);
  rcMarkWalkableTriangles(&ctx_, cfg.walkableSlopeAngle, input.vertices.data(), nverts, input.triangles.data(),
                          ntris, triAreas_.data());
  if (!rcRasterizeTriangles(&ctx_, input.vertices.data(), nverts, input.triangles.data(), triAreas_.data(), ntris,
                            *solid, cfg.walkableClimb))
    return false;

  // 2. Drop floor under low ceilings and off ledges; keep steps climbable.
  rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

  chf.reset(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;

  // 3. Carve before eroding, so agents keep their radius from obstacles too.
  std::vector<float> outline;
  for (const NavBuildInput::Volume& v : input.carved) {
    outline.clear();
    for (const Vector2& p : v.outline) outline.insert(outline.end(), {p.x, v.minY, p.y});
    rcMarkConvexPolyArea(&ctx_, outline.data(), static_cast<int>(v.outline.size()), v.minY, v.maxY, RC_NULL_AREA,
                         *chf);
  }

  // 4. Keep an agent radius away from every wall and hole.
  return rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf);
}

bool RecastNavigationBackend::BuildRegions(rcCompactHeightfield& chf, const rcConfig& cfg,
                                           NavMeshBuildSettings::Partition partition) {
  switch (partition) {
    case NavMeshBuildSettings::Partition::Monotone:
      return rcBuildRegionsMonotone(&ctx_, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavMeshBuildSettings::Partition::Layers:
      return rcBuildLayerRegions(&ctx_, chf, 0, cfg.minRegionArea);
    case NavMeshBuildSettings::Partition::Watershed:
      break;
  }
  return rcBuildDistanceField(&ctx_, chf) && rcBuildRegions(&ctx_, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

bool RecastNavigationBackend::Build(const NavBuildInput& input, const NavigationConfig& config, NavBuildStats& stats) {
  Clear();
  config_ = config;
  const NavMeshBuildSettings& s = config.build;
  if (input.triangles.empty() || s.cellSize <= 0 || s.cellHeight <= 0) return false;
  rcConfig cfg = MakeConfig(input, s);
  stats.cellsX = cfg.width;
  stats.cellsZ = cfg.height;

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf;
  if (!Voxelise(input, cfg, chf)) return false;

  // 5. Regions, then their outlines.
  if (!BuildRegions(*chf, cfg, s.partition)) return false;
  std::unique_ptr<rcContourSet, ContoursDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx_, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;

  // 6. Convex polygons, and their height detail.
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx_, *contours, cfg.maxVertsPerPoly, *pmesh)) return false;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx_, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return false;
  stats.polygons = pmesh->npolys;
  stats.vertices = pmesh->nverts;
  if (pmesh->npolys == 0) return false;

  // 7. The Detour mesh, its query and the crowd.
  return CreateMesh(*pmesh, *dmesh, cfg, s) && CreateCrowd(config.crowd);
}

bool RecastNavigationBackend::CreateMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                                         const NavMeshBuildSettings& s) {
  for (int i = 0; i < pmesh.npolys; ++i)
    pmesh.flags[i] = pmesh.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);

  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("navmesh build: Detour refused the mesh data ({} polygons, {} vertices)", pmesh.npolys, pmesh.nverts);
    return false;
  }
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    if (!mesh_) dtFree(data);
    mesh_.reset();
    return false;
  }
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
    Clear();
    return false;
  }
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  return true;
}

bool RecastNavigationBackend::CreateCrowd(const CrowdSettings& c) {
  stride_ = std::max(1, c.maxAgents);
  agentCount_ = 0;
  groups_.resize(static_cast<std::size_t>(std::clamp(c.groups, 1, kMaxGroups)));
  for (Group& g : groups_) {
    g.crowd.reset(dtAllocCrowd());
    if (!g.crowd || !g.crowd->init(stride_, c.maxAgentRadius, mesh_.get())) {
      Clear();
      return false;
    }
    dtObstacleAvoidanceParams avoid = *g.crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = static_cast<unsigned char>(std::clamp(c.avoidanceDivisions, 1, DT_MAX_PATTERN_DIVS));
    avoid.adaptiveRings = static_cast<unsigned char>(std::clamp(c.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
    avoid.adaptiveDepth = static_cast<unsigned char>(std::clamp(c.avoidanceDepth, 1, 5));
    avoid.horizTime = c.avoidanceHorizon;
    g.crowd->setObstacleAvoidanceParams(0, &avoid);
    *g.crowd->getEditableFilter(0) = filter_;
    g.active.assign(static_cast<std::size_t>(stride_), nullptr);
  }
  partial_.assign(groups_.size() * static_cast<std::size_t>(stride_), 0);
  groupCount_.assign(groups_.size(), 0);
  return true;
}

void RecastNavigationBackend::Clear() {
  groups_.clear();
  agentCount_ = 0;
  query_.reset();
  mesh_.reset();
}

// --- Queries ------------------------------------------------------------------

dtPolyRef RecastNavigationBackend::NearestPoly(const Vector3& point, const float* halfExtents, float* nearest) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  if (dtStatusFailed(query_->findNearestPoly(Ptr(point), halfExtents, &filter_, &ref, nearest))) return 0;
  return ref;
}

bool RecastNavigationBackend::FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& out) const {
  float nearest[3];
  if (!NearestPoly(point, Ptr(halfExtents), nearest)) return false;
  out = Vec(nearest);
  return true;
}

bool RecastNavigationBackend::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path.Clear();
  const float ext[3] = {0.1f, config_.build.agentHeight, 0.1f};
  float start[3], end[3];
  dtPolyRef startRef = NearestPoly(from, ext, start);
  dtPolyRef endRef = NearestPoly(to, ext, end);
  if (!startRef || !endRef) return false;
  int npolys = 0;
  dtStatus st = query_->findPath(startRef, endRef, start, end, &filter_, pathScratch_.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  const bool reached = pathScratch_[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // A partial path ends at the reachable point nearest the goal.
  if (!reached) query_->closestPointOnPoly(pathScratch_[npolys - 1], end, end, nullptr);
  int ncorners = 0;
  query_->findStraightPath(start, end, pathScratch_.data(), npolys, straightScratch_.data(), nullptr, nullptr,
                           &ncorners, kMaxPathPolys);
  path.corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(Vec(&straightScratch_[i * 3]));
  path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return ncorners > 0;
}

bool RecastNavigationBackend::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
  hit = {};
  const float ext[3] = {config_.snapDistance, config_.build.agentHeight, config_.snapDistance};
  float start[3];
  dtPolyRef startRef = NearestPoly(from, ext, start);
  if (!startRef) return false;
  float t = 0, normal[3] = {0, 0, 0};
  int npolys = 0;
  if (dtStatusFailed(query_->raycast(startRef, start, Ptr(to), &filter_, &t, normal, pathScratch_.data(), &npolys,
                                     kMaxPathPolys)))
    return false;
  hit.hit = t <= 1.0f;
  Vector3 s = Vec(start);
  Vector3 stop = hit.hit ? s + (to - s) * t : to;
  // The ray is flat; settle the stopping point on the last polygon's surface.
  if (npolys > 0) {
    float onPoly[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(pathScratch_[npolys - 1], Ptr(stop), onPoly, nullptr)))
      stop = Vec(onPoly);
  }
  hit.position = stop;
  hit.normal = Vec(normal);
  hit.distance = glm::length(stop - s);
  return hit.hit;
}

// --- Crowd --------------------------------------------------------------------

dtCrowdAgentParams RecastNavigationBackend::AgentParams(const NavAgentParams& p) const {
  const CrowdSettings& c = config_.crowd;
  dtCrowdAgentParams a{};
  a.radius = std::clamp(p.radius, 0.01f, c.maxAgentRadius);
  a.height = std::max(p.height, 0.01f);
  a.maxAcceleration = std::max(p.maxAcceleration, 0.0f);
  a.maxSpeed = std::max(p.maxSpeed, 0.0f);
  a.collisionQueryRange = a.radius * c.collisionQueryRadii;
  a.pathOptimizationRange = a.radius * c.pathOptimizationRadii;
  a.separationWeight = c.separationWeight;
  a.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS;
  if (c.optimizeTopology) a.updateFlags |= DT_CROWD_OPTIMIZE_TOPO;
  if (c.anticipateTurns) a.updateFlags |= DT_CROWD_ANTICIPATE_TURNS;
  a.obstacleAvoidanceType = 0;
  a.queryFilterType = 0;
  return a;
}

dtCrowdAgent* RecastNavigationBackend::Agent(int id) const {
  if (groups_.empty() || id < 0 || id >= static_cast<int>(groups_.size()) * stride_) return nullptr;
  dtCrowdAgent* ag = CrowdOf(id)->getEditableAgent(id % stride_);
  return ag && ag->active ? ag : nullptr;
}

// Beside an agent already walking, its group: agents that join together (a
// rank at a spawn point) walk together and steer around each other. Alone,
// the group with the fewest agents, so the groups' work stays even.
int RecastNavigationBackend::GroupFor(const Vector3& position) const {
  constexpr float kJoinRadius = 6;
  int nearest = -1, fewest = 0;
  float best = kJoinRadius * kJoinRadius;
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    dtCrowd& crowd = *groups_[g].crowd;
    int count = 0;
    for (int i = 0; i < crowd.getAgentCount(); ++i) {
      const dtCrowdAgent* ag = crowd.getAgent(i);
      if (!ag->active) continue;
      ++count;
      const float d = dtVdist2DSqr(ag->npos, Ptr(position));
      if (d < best) best = d, nearest = static_cast<int>(g);
    }
    groupCount_[g] = count;
    if (count < groupCount_[static_cast<std::size_t>(fewest)]) fewest = static_cast<int>(g);
  }
  return nearest >= 0 ? nearest : fewest;
}

int RecastNavigationBackend::AddAgent(const Vector3& position, const NavAgentParams& params) {
  if (groups_.empty() || agentCount_ >= stride_) return -1;
  dtCrowdAgentParams p = AgentParams(params);
  const int n = static_cast<int>(groups_.size());
  const int first = GroupFor(position);
  for (int k = 0; k < n; ++k) {
    const int g = (first + k) % n;
    const int local = groups_[static_cast<std::size_t>(g)].crowd->addAgent(Ptr(position), &p);
    if (local < 0) continue;
    const int id = g * stride_ + local;
    partial_[static_cast<std::size_t>(id)] = 0;
    ++agentCount_;
    return id;
  }
  return -1;
}

void RecastNavigationBackend::RemoveAgent(int id) {
  if (!Agent(id)) return;
  CrowdOf(id)->removeAgent(id % stride_);
  --agentCount_;
}

void RecastNavigationBackend::SetAgentParams(int id, const NavAgentParams& params) {
  if (!Agent(id)) return;
  dtCrowdAgentParams p = AgentParams(params);
  CrowdOf(id)->updateAgentParameters(id % stride_, &p);
}

bool RecastNavigationBackend::SetAgentTarget(int id, const Vector3& point) {
  dtCrowdAgent* ag = Agent(id);
  if (!ag) return false;
  // A target that moved a little (a chased character) slides the corridor's end
  // instead of planning again: chasers re-target every frame.
  const float slide = ag->params.radius * 4;
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->partial &&
      dtVdist2DSqr(ag->targetPos, Ptr(point)) < slide * slide &&
      ag->corridor.moveTargetPosition(Ptr(point), query_.get(), &filter_) &&
      dtVdist2DSqr(ag->corridor.getTarget(), Ptr(point)) < 1e-4f) {
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
    return true;
  }
  const float ext[3] = {0.1f, config_.build.agentHeight, 0.1f};
  float nearest[3];
  dtPolyRef ref = NearestPoly(point, ext, nearest);
  return ref && CrowdOf(id)->requestMoveTarget(id % stride_, ref, nearest);
}

void RecastNavigationBackend::ResetAgentTarget(int id) {
  if (Agent(id)) CrowdOf(id)->resetMoveTarget(id % stride_);
}

void RecastNavigationBackend::SetAgentVelocity(int id, const Vector3& velocity) {
  if (dtCrowdAgent* ag = Agent(id)) {
    dtVcopy(ag->vel, Ptr(velocity));
    dtVcopy(ag->nvel, Ptr(velocity));
  }
}

void RecastNavigationBackend::MoveAgent(int id, const Vector3& position) {
  dtCrowdAgent* ag = Agent(id);
  if (!ag) return;
  if (ag->state != DT_CROWDAGENT_STATE_WALKING) {
    WarpAgent(id, position);
    return;
  }
  ag->corridor.movePosition(Ptr(position), query_.get(), &filter_);
  dtVcopy(ag->npos, ag->corridor.getPos());
}

bool RecastNavigationBackend::WarpAgent(int id, const Vector3& position) {
  dtCrowdAgent* ag = Agent(id);
  if (!ag) return false;
  const float ext[3] = {config_.snapDistance, config_.build.agentHeight, config_.snapDistance};
  float nearest[3];
  dtPolyRef ref = NearestPoly(position, ext, nearest);
  if (!ref) return false;
  // What the crowd does for a new agent, kept in its slot.
  ag->corridor.reset(ref, nearest);
  ag->boundary.reset();
  ag->partial = false;
  partial_[id] = 0;
  ag->topologyOptTime = 0;
  ag->targetReplanTime = 0;
  ag->nneis = 0;
  ag->ncorners = 0;
  dtVset(ag->dvel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->vel, 0, 0, 0);
  dtVcopy(ag->npos, nearest);
  ag->desiredSpeed = 0;
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  CrowdOf(id)->resetMoveTarget(id % stride_);
  return true;
}

void RecastNavigationBackend::GetAgentState(int id, NavAgentState& state) const {
  const dtCrowdAgent* ag = Agent(id);
  if (!ag) {
    state = {};
    return;
  }
  state.position = Vec(ag->npos);
  state.velocity = Vec(ag->vel);
  state.desiredVelocity = Vec(ag->dvel);
  state.pathEnd = Vec(ag->corridor.getTarget());
  state.onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_VELOCITY: state.target = NavTargetState::None; break;
    case DT_CROWDAGENT_TARGET_FAILED: state.target = NavTargetState::Failed; break;
    case DT_CROWDAGENT_TARGET_VALID: state.target = NavTargetState::Valid; break;
    default:  // a re-plan keeps walking the path it has
      state.target = ag->targetReplan ? NavTargetState::Valid : NavTargetState::Pending;
      break;
  }
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) partial_[id] = ag->partial ? 1 : 0;
  else if (!ag->targetReplan) partial_[id] = 0;
  state.partial = partial_[id] != 0;
}

float RecastNavigationBackend::RemainingDistance(int id) const {
  const dtCrowdAgent* ag = Agent(id);
  if (!ag) return std::numeric_limits<float>::infinity();
  float total = 0;
  const float* prev = ag->npos;
  for (int i = 0; i < ag->ncorners; ++i) {
    total += dtVdist(prev, &ag->cornerVerts[i * 3]);
    prev = &ag->cornerVerts[i * 3];
  }
  // Corners only reach a few turns ahead; the rest is at least the straight line.
  if (ag->ncorners > 0 && !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    total += dtVdist(prev, ag->corridor.getTarget());
  else if (ag->ncorners == 0)
    total = dtVdist(ag->npos, ag->corridor.getTarget());
  return total;
}

void RecastNavigationBackend::Update(float deltaTime) {
  if (groups_.empty() || deltaTime <= 0) return;
  // Each group reads the shared mesh and writes only its own crowd.
  auto step = [this, deltaTime](int g) {
    Group& group = groups_[static_cast<std::size_t>(g)];
    ChooseSteering(group);
    group.crowd->update(deltaTime, nullptr);
  };
  const int n = static_cast<int>(groups_.size());
  if (workers_) workers_->Run(n, step);
  else
    for (int g = 0; g < n; ++g) step(g);
  if (n > 1) SeparateGroups();
  ++frame_;
}

// Per agent and frame, which of the costly steering steps run.
void RecastNavigationBackend::ChooseSteering(Group& group) {
  const CrowdSettings& c = config_.crowd;
  const int every = std::max(1, c.shortcutEveryFrames);
  dtCrowd& crowd = *group.crowd;
  const int n = crowd.getActiveAgents(group.active.data(), static_cast<int>(group.active.size()));
  for (int i = 0; i < n; ++i) {
    dtCrowdAgent* ag = group.active[static_cast<std::size_t>(i)];
    unsigned char flags = ag->params.updateFlags & ~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS);
    // Shortcuts in turns: a corridor rarely gains one from one frame to the next.
    const int id = static_cast<int>(ag - crowd.getEditableAgent(0));
    if ((static_cast<unsigned>(id) + frame_) % static_cast<unsigned>(every) == 0) flags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance only on the way: standing agents need no sampling, and on the
    // last stretch it makes an agent dither before a goal by a wall.
    bool avoid = true;
    if (c.avoidOnlyOnTheWay) {
      avoid = ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
              ag->params.maxSpeed > 0;
      if (avoid && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const float reach = 2 * ag->params.radius;
        avoid = dtVdist2DSqr(ag->npos, &ag->cornerVerts[(ag->ncorners - 1) * 3]) > reach * reach;
      }
    }
    if (avoid) flags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    ag->params.updateFlags = flags;
  }
}

// Agents of different groups overlapping after the step are pushed apart
// along the mesh, the way a crowd resolves its own.
void RecastNavigationBackend::SeparateGroups() {
  std::vector<CrowdSeparation::Body>& bodies = separation_.bodies();
  bodies.clear();
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    Group& group = groups_[g];
    const int n = group.crowd->getActiveAgents(group.active.data(), static_cast<int>(group.active.size()));
    for (int i = 0; i < n; ++i) {
      const dtCrowdAgent* ag = group.active[static_cast<std::size_t>(i)];
      if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
      bodies.push_back({ag->npos[0], ag->npos[2], ag->params.radius, static_cast<int>(g), i});
    }
  }
  separation_.Resolve();
  for (const CrowdSeparation::Body& b : bodies) {
    if (!b.pushed) continue;
    dtCrowdAgent* ag = groups_[static_cast<std::size_t>(b.group)].active[static_cast<std::size_t>(b.index)];
    const float to[3] = {b.x, ag->npos[1], b.z};
    ag->corridor.movePosition(to, query_.get(), &filter_);
    dtVcopy(ag->npos, ag->corridor.getPos());
  }
}

}  // namespace

std::unique_ptr<NavigationBackend> CreateRecastNavigationBackend() {
  return std::make_unique<RecastNavigationBackend>();
}

}  // namespace wb
