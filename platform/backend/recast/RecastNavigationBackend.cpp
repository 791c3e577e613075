/*
 * Bakes triangle geometry into a walkable mesh with Recast and Detour, then answers path, nearest
 * point and ray queries on it and steers a crowd over it. Build runs the whole pipeline in order:
 * voxels, regions, contours, polygons, the Detour mesh with its query, and last the crowd. Until
 * it succeeds, and after Clear, the query, mesh and crowd pointers are null, and the other calls
 * answer with false, -1, infinity or a default state, or do nothing. Point lookups go through
 * NearestPoly, which turns a world position into a polygon reference under one shared filter.
 * Agent calls check their input and pass it on to SteeredCrowd, which plans on the same mesh and
 * query.
 */
#include "platform/navigation/NavigationBackend.h"

#include <DetourCommon.h>
#include <DetourObstacleAvoidance.h>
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
#include "platform/backend/recast/SteeredCrowd.h"

namespace wb {
namespace {

// CreateMesh sets this bit on walkable polygons and filter_ demands it, so a polygon left with
// flags 0 is ignored by lookups, paths and rays alike.
constexpr unsigned short kWalkFlag = 1;
// Size of the search node pool of query_. A search that uses it up ends early with a partial path.
constexpr int kQueryNodes = 4096;
// Sizes both scratch buffers and caps polygons and corners per query; the two must stay in step,
// since the buffers are handed to Detour with this number as their capacity.
constexpr int kMaxPathPolys = 512;

// Recast and Detour objects come from those libraries' own allocators and must go back through the
// matching free call, not delete. Holding them in unique_ptr with these deleters lets each early
// return of the build release what it has made so far.
struct HeightfieldDeleter { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDeleter { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursDeleter { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshDeleter { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDeleter { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };
struct NavMeshDeleter { void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); } };
struct QueryDeleter { void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); } };

// Relies on x, y and z being three adjacent floats. The pointer is good only as long as the vector
// lives.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 Vec(const float* p) { return {p[0], p[1], p[2]}; }

// Recast reports through its context; timers stay off, errors reach our log.
class LogContext : public rcContext {
 public:
  // The true switches on logging and timing together, so timing has to be turned off again
  // afterwards.
  LogContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int) override {
    // Progress and warning messages are dropped here.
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
  // The pool is borrowed, not owned: it must outlive its use in Update, or be replaced here first.
  void SetWorkers(WorkerPool* workers) override { workers_ = workers; }

 private:
  rcConfig MakeConfig(const NavBuildInput& input, const NavMeshBuildSettings& s) const;
  bool Voxelise(const NavBuildInput& input, const rcConfig& cfg, std::unique_ptr<rcCompactHeightfield, CompactDeleter>& chf);
  bool BuildRegions(rcCompactHeightfield& chf, const rcConfig& cfg, NavMeshBuildSettings::Partition partition);
  bool CreateMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                  const NavMeshBuildSettings& s);
  bool CreateCrowd(const CrowdSettings& c);
  SteeredCrowd::Params AgentParams(const NavAgentParams& p) const;
  dtPolyRef NearestPoly(const Vector3& point, const float* halfExtents, float* nearest) const;

  LogContext ctx_;
  // Settings of the last Build call, successful or not; snapping distances and agent limits are
  // read from it at call time.
  NavigationConfig config_;
  // One area per input triangle, kept as a member so repeated builds can reuse the memory.
  std::vector<unsigned char> triAreas_;
  // query_ and crowd_ hold raw pointers to this mesh. Members are destroyed in reverse order of
  // declaration, so declaring it before them makes it go last.
  std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  dtQueryFilter filter_;
  WorkerPool* workers_ = nullptr;
  std::unique_ptr<SteeredCrowd> crowd_;  // after query_: it plans on it
  // Shared by CalculatePath and Raycast, which overwrite it on each call. Those two must therefore
  // not run at the same time on one backend.
  std::vector<dtPolyRef> pathScratch_ = std::vector<dtPolyRef>(kMaxPathPolys);
  // Three floats per corner, for CalculatePath.
  std::vector<float> straightScratch_ = std::vector<float>(kMaxPathPolys * 3);
};

// --- Build --------------------------------------------------------------------

rcConfig RecastNavigationBackend::MakeConfig(const NavBuildInput& input, const NavMeshBuildSettings& s) const {
  // Turns world lengths into voxel counts. Fields not set here stay 0, among them the border, as
  // the whole input becomes a single tile.
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding never lets an agent through
  // where it would not fit. With cells 0.2 high and 0.3 wide, a height of 1.9 gives 9.5, so 10; a
  // climb of 0.5 gives 2.5, so 2; a radius of 0.5 gives 1.67, so 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Region sizes are given as the side of a square in cells, while Recast wants an area: 8 becomes
  // 64 cells.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  // Detour polygons have a fixed vertex capacity and a polygon needs at least three, so other
  // settings are pulled into that range.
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
  // Only the x and z extents count here: width is the number of cells along x and height the
  // number along z, not up. The vertical margins above leave both unchanged.
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

// Phases 1-4: triangles to voxels, filtered, compacted, carved, eroded.
bool RecastNavigationBackend::Voxelise(const NavBuildInput& input, const rcConfig& cfg,
                                       std::unique_ptr<rcCompactHeightfield, CompactDeleter>& chf) {
  const int nverts = static_cast<int>(input.vertices.size() / 3);
  const int ntris = static_cast<int>(input.triangles.size() / 3);
  // The solid voxels are needed only until the compact field is built from them, and are freed on
  // return.
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx_, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;

  // 1. Rasterise: slopes up to the limit are floor, the rest solid.
  triAreas_.assign(ntris, 0);
  // This call only marks triangles within the slope limit and leaves the others as they were, so
  // the array has to be zeroed first or areas from an earlier build would remain.
  rcMarkWalkableTriangles(&ctx_, cfg.walkableSlopeAngle, input.vertices.data(), nverts, input.triangles.data(),
                          ntris, triAreas_.data());
  // The climb is also the merge threshold: where spans overlap with tops this close, the walkable
  // mark survives the merge.
  if (!rcRasterizeTriangles(&ctx_, input.vertices.data(), nverts, input.triangles.data(), triAreas_.data(), ntris,
                            *solid, cfg.walkableClimb))
    return false;

  // 2. Drop floor under low ceilings and off ledges; keep steps climbable.
  rcFilterLowHangingWalkableObstacles(&ctx_, cfg.walkableClimb, *solid);
  // Must follow the low obstacle filter, which can make spans walkable again and would undo the
  // ledges removed here.
  rcFilterLedgeSpans(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx_, cfg.walkableHeight, *solid);

  // From here on the data describes the open space above floors rather than the solid matter,
  // which is what regions and contours are built from.
  chf.reset(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx_, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;

  // 3. Carve before eroding, so agents keep their radius from obstacles too.
  std::vector<float> outline;
  for (const NavBuildInput::Volume& v : input.carved) {
    outline.clear();
    // Outlines are flat, so the 2D y goes into world z. The height stored per point is only
    // filler; minY and maxY bound the volume.
    for (const Vector2& p : v.outline) outline.insert(outline.end(), {p.x, v.minY, p.y});
    rcMarkConvexPolyArea(&ctx_, outline.data(), static_cast<int>(v.outline.size()), v.minY, v.maxY, RC_NULL_AREA,
                         *chf);
  }

  // 4. Keep an agent radius away from every wall and hole.
  return rcErodeWalkableArea(&ctx_, cfg.walkableRadius, *chf);
}

// Gathers walkable cells into regions that the contours then follow. The zero passed to each
// builder is the border size, matching the single untiled mesh.
bool RecastNavigationBackend::BuildRegions(rcCompactHeightfield& chf, const rcConfig& cfg,
                                           NavMeshBuildSettings::Partition partition) {
  switch (partition) {
    case NavMeshBuildSettings::Partition::Monotone:
      return rcBuildRegionsMonotone(&ctx_, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    case NavMeshBuildSettings::Partition::Layers:
      // The layer builder takes no merge size, so mergeRegionArea has no effect with this
      // partition.
      return rcBuildLayerRegions(&ctx_, chf, 0, cfg.minRegionArea);
    case NavMeshBuildSettings::Partition::Watershed:
      break;
  }
  // Watershed grows regions from the distance field, so the field has to be there first; the &&
  // stops if that step fails. The other two partitions do without it.
  return rcBuildDistanceField(&ctx_, chf) && rcBuildRegions(&ctx_, chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
}

// The old mesh, query and crowd go first, so a failed build leaves no mesh at all rather than the
// previous one. Agent ids from before the call belong to a crowd that no longer exists.
bool RecastNavigationBackend::Build(const NavBuildInput& input, const NavigationConfig& config, NavBuildStats& stats) {
  Clear();
  config_ = config;
  const NavMeshBuildSettings& s = config.build;
  if (input.triangles.empty() || s.cellSize <= 0 || s.cellHeight <= 0) return false;
  rcConfig cfg = MakeConfig(input, s);
  // Written before the heavy work, so the caller can see the grid size even when a later phase
  // fails.
  stats.cellsX = cfg.width;
  stats.cellsZ = cfg.height;

  // Lives here rather than in Voxelise because regions, contours and the height detail all read
  // it.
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
  // Stored before the empty check, so a build that found no walkable ground fails with a polygon
  // count of 0 to show why.
  stats.polygons = pmesh->npolys;
  stats.vertices = pmesh->nverts;
  if (pmesh->npolys == 0) return false;

  // 7. The Detour mesh, its query and the crowd.
  return CreateMesh(*pmesh, *dmesh, cfg, s) && CreateCrowd(config.crowd);
}

// Packs the polygons into Detour's own format and sets up mesh_, query_ and filter_. On failure
// none of the pointers is left set.
bool RecastNavigationBackend::CreateMesh(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh, const rcConfig& cfg,
                                         const NavMeshBuildSettings& s) {
  // The mesh is const, but its arrays are reached through plain pointers and can be written. The
  // flags must be filled before the Detour data is created, which copies them.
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
  // These three are world units, taken from the settings; the fields of the same names in cfg are
  // voxel counts and would be wrong here.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  // Vertices are stored as whole cell steps from bmin, so the bounds, cs and ch must be the ones
  // the polygon mesh was built with, or the mesh would be shifted or scaled.
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);

  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets nearest polygon lookups skip most of a tile instead of testing each polygon in
  // it.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("navmesh build: Detour refused the mesh data ({} polygons, {} vertices)", pmesh.npolys, pmesh.nverts);
    return false;
  }
  mesh_.reset(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh takes over the data block and frees it with the tile, so it
  // must not be freed here after success.
  if (!mesh_ || dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
    if (!mesh_) dtFree(data);
    mesh_.reset();
    return false;
  }
  query_.reset(dtAllocNavMeshQuery());
  // The query keeps a pointer to the mesh, so replacing mesh_ means making a new query too.
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
    Clear();
    return false;
  }
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  return true;
}

// Last step of Build: needs mesh_, query_ and filter_ ready. If the crowd cannot be set up, the
// mesh is dropped as well, so there is never a mesh without a crowd after Build returns.
bool RecastNavigationBackend::CreateCrowd(const CrowdSettings& c) {
  SteeredCrowd::Settings s;
  s.maxAgents = std::max(1, c.maxAgents);
  s.maxPath = kMaxPathPolys / 2;
  s.jobs = c.jobs;
  s.shortcutEveryFrames = c.shortcutEveryFrames;
  s.avoidOnlyOnTheWay = c.avoidOnlyOnTheWay;
  s.optimizeTopology = c.optimizeTopology;
  // Detour's usual weights for the velocity samples; the pattern from the settings.
  dtObstacleAvoidanceParams& a = s.avoidance;
  a.velBias = 0.4f;
  a.weightDesVel = 2.0f;
  a.weightCurVel = 0.75f;
  a.weightSide = 0.75f;
  a.weightToi = 2.5f;
  a.horizTime = c.avoidanceHorizon;
  a.gridSize = 33;
  // Clamped before narrowing to a byte: a setting of -1 becomes 1 here, where a bare cast would
  // give 255.
  a.adaptiveDivs = static_cast<unsigned char>(std::clamp(c.avoidanceDivisions, 1, DT_MAX_PATTERN_DIVS));
  a.adaptiveRings = static_cast<unsigned char>(std::clamp(c.avoidanceRings, 1, DT_MAX_PATTERN_RINGS));
  a.adaptiveDepth = static_cast<unsigned char>(std::clamp(c.avoidanceDepth, 1, 5));
  crowd_ = std::make_unique<SteeredCrowd>();
  if (!crowd_->Init(s, mesh_.get(), query_.get(), filter_)) {
    Log::Error("navigation crowd: could not make room for {} agents", s.maxAgents);
    Clear();
    return false;
  }
  return true;
}

// Users go before what they use: the crowd points at the query and the mesh, and the query at the
// mesh. Calling it with nothing built does no harm.
void RecastNavigationBackend::Clear() {
  crowd_.reset();
  query_.reset();
  mesh_.reset();
}

// --- Queries ------------------------------------------------------------------

dtPolyRef RecastNavigationBackend::NearestPoly(const Vector3& point, const float* halfExtents, float* nearest) const {
  // A result of 0 means no polygon: no mesh, a failed lookup, or nothing walkable inside the box.
  // Callers rely on this instead of checking query_, and read nearest only when the result is not
  // 0.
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

// Finds the chain of polygons first, then pulls it tight into corners. Returns true for a partial
// path too, so callers must look at path.status to know whether the goal is reached.
bool RecastNavigationBackend::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
  path.Clear();
  // Tight sideways but an agent's height up and down: both ends have to lie almost directly over
  // or under the mesh, or there is no path.
  const float ext[3] = {0.1f, config_.build.agentHeight, 0.1f};
  float start[3], end[3];
  dtPolyRef startRef = NearestPoly(from, ext, start);
  dtPolyRef endRef = NearestPoly(to, ext, end);
  if (!startRef || !endRef) return false;
  int npolys = 0;
  dtStatus st = query_->findPath(startRef, endRef, start, end, &filter_, pathScratch_.data(), &npolys, kMaxPathPolys);
  if (dtStatusFailed(st) || npolys == 0) return false;
  // Both tests matter: the chain must end in the goal's polygon, and Detour must not have flagged
  // it as cut short.
  const bool reached = pathScratch_[npolys - 1] == endRef && !dtStatusDetail(st, DT_PARTIAL_RESULT);
  // A partial path ends at the reachable point nearest the goal.
  if (!reached) query_->closestPointOnPoly(pathScratch_[npolys - 1], end, end, nullptr);
  int ncorners = 0;
  // Flags and polygon references are not needed, hence the nulls. The corners include the start
  // and the end point.
  query_->findStraightPath(start, end, pathScratch_.data(), npolys, straightScratch_.data(), nullptr, nullptr,
                           &ncorners, kMaxPathPolys);
  path.corners.reserve(ncorners);
  for (int i = 0; i < ncorners; ++i) path.corners.push_back(Vec(&straightScratch_[i * 3]));
  path.status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return ncorners > 0;
}

// Walks along the mesh surface from polygon to polygon, so it stops at mesh borders, not at scene
// geometry. True means blocked.
bool RecastNavigationBackend::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
  hit = {};
  const float ext[3] = {config_.snapDistance, config_.build.agentHeight, config_.snapDistance};
  float start[3];
  dtPolyRef startRef = NearestPoly(from, ext, start);
  // A start away from the mesh returns false like a clear ray, but leaves hit at its defaults,
  // while a clear ray fills in position and distance.
  if (!startRef) return false;
  float t = 0, normal[3] = {0, 0, 0};
  int npolys = 0;
  if (dtStatusFailed(query_->raycast(startRef, start, Ptr(to), &filter_, &t, normal, pathScratch_.data(), &npolys,
                                     kMaxPathPolys)))
    return false;
  // Detour gives t as a fraction of the way, and a huge value when nothing is in the way. From x =
  // 0 to x = 10, t = 0.25 is a hit with the stop at x = 2.5.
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
  // Measured from the snapped start, not from the caller's point, and after the height correction,
  // so slopes count.
  hit.distance = glm::length(stop - s);
  return hit.hit;
}

// --- Crowd --------------------------------------------------------------------

SteeredCrowd::Params RecastNavigationBackend::AgentParams(const NavAgentParams& p) const {
  const CrowdSettings& c = config_.crowd;
  SteeredCrowd::Params a;
  // Clamped first because both ranges below scale with it: a radius of 0.5 and a query range of 12
  // radii give 6 units. The limits require maxAgentRadius to be at least 0.01.
  a.radius = std::clamp(p.radius, 0.01f, c.maxAgentRadius);
  a.height = std::max(p.height, 0.01f);
  a.maxAcceleration = std::max(p.maxAcceleration, 0.0f);
  a.maxSpeed = std::max(p.maxSpeed, 0.0f);
  a.queryRange = a.radius * c.collisionQueryRadii;
  a.shortcutRange = a.radius * c.pathOptimizationRadii;
  a.separationWeight = c.separationWeight;
  a.anticipateTurns = c.anticipateTurns;
  return a;
}

int RecastNavigationBackend::AddAgent(const Vector3& position, const NavAgentParams& params) {
  if (!crowd_) return -1;
  // New agents are placed within a few of the widest radii of where they stand.
  const float r = config_.crowd.maxAgentRadius;
  // For a widest radius of 0.6 the search reaches 1.2 to each side and 0.9 up and down, the same
  // for small and large agents.
  const float ext[3] = {r * 2, r * 1.5f, r * 2};
  float nearest[3];
  const dtPolyRef ref = NearestPoly(position, ext, nearest);
  // Without a polygon in reach the agent is still added, at its own position and with reference 0,
  // so a valid id does not prove that it stands on the mesh.
  return crowd_->Add(ref, ref ? nearest : Ptr(position), AgentParams(params));
}

void RecastNavigationBackend::RemoveAgent(int id) {
  if (crowd_) crowd_->Remove(id);
}

void RecastNavigationBackend::SetAgentParams(int id, const NavAgentParams& params) {
  if (crowd_) crowd_->SetParams(id, AgentParams(params));
}

// False means an unknown agent, no mesh near the point, or a request the crowd turned down. True
// only means the target was accepted; GetAgentState tells how planning went.
bool RecastNavigationBackend::SetAgentTarget(int id, const Vector3& point) {
  if (!crowd_ || !crowd_->Get(id)) return false;
  // A target that moved a little (a chased character) slides the corridor's end
  // instead of planning again: chasers re-target every frame.
  if (crowd_->SlideTarget(id, Ptr(point))) return true;
  // Runs only when sliding was refused; a full request needs a polygon for the point.
  const float ext[3] = {0.1f, config_.build.agentHeight, 0.1f};
  float nearest[3];
  dtPolyRef ref = NearestPoly(point, ext, nearest);
  return ref && crowd_->RequestTarget(id, ref, nearest);
}

void RecastNavigationBackend::ResetAgentTarget(int id) {
  if (crowd_) crowd_->ResetTarget(id);
}

void RecastNavigationBackend::SetAgentVelocity(int id, const Vector3& velocity) {
  if (crowd_) crowd_->SetVelocity(id, Ptr(velocity));
}

void RecastNavigationBackend::MoveAgent(int id, const Vector3& position) {
  const SteeredCrowd::Agent* ag = crowd_ ? crowd_->Get(id) : nullptr;
  if (!ag) return;
  // An agent off the mesh has no polygon to move along, so it is snapped to the mesh instead. If
  // that fails, it stays as it is and the next call tries again.
  if (!ag->onMesh) {
    WarpAgent(id, position);
    return;
  }
  crowd_->Move(id, Ptr(position));
}

// Searches sideways by snapDistance, wider or narrower as configured. When nothing is found the
// agent is left untouched and false is returned.
bool RecastNavigationBackend::WarpAgent(int id, const Vector3& position) {
  if (!crowd_ || !crowd_->Get(id)) return false;
  const float ext[3] = {config_.snapDistance, config_.build.agentHeight, config_.snapDistance};
  float nearest[3];
  dtPolyRef ref = NearestPoly(position, ext, nearest);
  if (!ref) return false;
  crowd_->Warp(id, ref, nearest);
  return true;
}

void RecastNavigationBackend::GetAgentState(int id, NavAgentState& state) const {
  const SteeredCrowd::Agent* ag = crowd_ ? crowd_->Get(id) : nullptr;
  // An unknown id resets the caller's state, so no values from an earlier agent linger.
  if (!ag) {
    state = {};
    return;
  }
  state.position = Vec(ag->pos);
  state.velocity = Vec(ag->vel);
  state.desiredVelocity = Vec(ag->dvel);
  state.pathEnd = Vec(ag->corridor.getTarget());
  state.onMesh = ag->onMesh;
  // There is no default case, and state is not reset on this path: a new Target value needs its
  // own case, or the caller's old target state would stay.
  switch (ag->target) {
    case SteeredCrowd::Target::None: state.target = NavTargetState::None; break;
    case SteeredCrowd::Target::Failed: state.target = NavTargetState::Failed; break;
    case SteeredCrowd::Target::Valid: state.target = NavTargetState::Valid; break;
    case SteeredCrowd::Target::Requested:  // a re-plan keeps walking the path it has
      state.target = ag->replan ? NavTargetState::Valid : NavTargetState::Pending;
      break;
  }
  state.partial = ag->partial;
}

// Sums the known corners, then adds a straight line for the part not yet turned into corners, so
// it is an estimate that can be too short. Infinity for an unknown agent keeps it from looking as
// if it had arrived.
float RecastNavigationBackend::RemainingDistance(int id) const {
  const SteeredCrowd::Agent* ag = crowd_ ? crowd_->Get(id) : nullptr;
  if (!ag) return std::numeric_limits<float>::infinity();
  float total = 0;
  const float* prev = ag->pos;
  // With the agent at 0, corners at 3 and 7 and the target at 12 on one line, the loop gives 3 + 4
  // = 7 and the step below adds 5. If the last corner is flagged as the path's end, nothing is
  // added.
  for (int i = 0; i < ag->ncorners; ++i) {
    total += dtVdist(prev, &ag->corners[i * 3]);
    prev = &ag->corners[i * 3];
  }
  // Corners only reach a few turns ahead; the rest is at least the straight line.
  if (ag->ncorners > 0 && !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    total += dtVdist(prev, ag->corridor.getTarget());
  else if (ag->ncorners == 0)
    total = dtVdist(ag->pos, ag->corridor.getTarget());
  return total;
}

void RecastNavigationBackend::Update(float deltaTime) {
  // A zero or negative step is skipped, so agents stand still while time does. The worker pool is
  // passed as it is, null if none was set.
  if (crowd_ && deltaTime > 0) crowd_->Update(deltaTime, workers_);
}

}  // namespace

// The class is local to this source, so this is how the rest of the program gets one. The caller
// owns the result and must call Build before queries or agents work.
std::unique_ptr<NavigationBackend> CreateRecastNavigationBackend() {
  return std::make_unique<RecastNavigationBackend>();
}

}  // namespace wb
