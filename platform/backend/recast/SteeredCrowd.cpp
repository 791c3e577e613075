#include "platform/backend/recast/SteeredCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/WorkerPool.h"

namespace wb {
namespace {

constexpr int kCollisionPasses = 4;
constexpr float kResolveFactor = 0.7f;  // under-relaxed, so pressed pairs settle without jitter
constexpr float kTopologyEvery = 0.5f;  // seconds between re-plans of one agent's corridor
constexpr int kJobNodes = 128;          // node pool of a job's query: local searches only
constexpr int kInlineBelow = 24;  // fewer agents are not worth a hand-off to the threads

void Copy(float* d, const float* s) { d[0] = s[0], d[1] = s[1], d[2] = s[2]; }
void Zero(float* d) { d[0] = d[1] = d[2] = 0; }
float Flat2(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}

// The corridor as far as the corners depend on it: its first and last
// polygons, the one after the first, its length and its end point.
std::uint64_t CorridorKey(const dtPathCorridor& c) {
  const int n = c.getPathCount();
  if (n == 0) return 0;
  const dtPolyRef* p = c.getPath();
  std::uint64_t k = static_cast<std::uint64_t>(n) * 0x9E3779B97F4A7C15ull;
  k = (k ^ p[0]) * 0x100000001B3ull;
  k = (k ^ p[n - 1]) * 0x100000001B3ull;
  if (n > 1) k = (k ^ p[1]) * 0x100000001B3ull;
  k = (k ^ std::bit_cast<std::uint32_t>(c.getTarget()[0])) * 0x100000001B3ull;
  k = (k ^ std::bit_cast<std::uint32_t>(c.getTarget()[2])) * 0x100000001B3ull;
  return k | 1;  // never 0: 0 means "find them again"
}

std::uint32_t CellHash(int cx, int cz) {
  const auto h = static_cast<std::uint32_t>(cx) * 73856093u ^ static_cast<std::uint32_t>(cz) * 19349663u;
  return h ^ (h >> 13);
}

}  // namespace

SteeredCrowd::SteeredCrowd() = default;

SteeredCrowd::~SteeredCrowd() {
  for (Job& j : jobs_) dtFreeNavMeshQuery(j.query);
}

bool SteeredCrowd::Init(const Settings& settings, const dtNavMesh* mesh, dtNavMeshQuery* planner,
                        const dtQueryFilter& filter) {
  settings_ = settings;
  settings_.maxAgents = std::max(1, settings.maxAgents);
  settings_.maxPath = std::max(8, settings.maxPath);
  settings_.jobs = std::clamp(settings.jobs, 1, 16);
  mesh_ = mesh;
  planner_ = planner;
  filter_ = filter;
  agents_ = std::make_unique<Agent[]>(static_cast<std::size_t>(settings_.maxAgents));
  for (int i = 0; i < settings_.maxAgents; ++i)
    if (!agents_[static_cast<std::size_t>(i)].corridor.init(settings_.maxPath)) return false;
  count_ = 0;
  steered_.assign(static_cast<std::size_t>(settings_.maxAgents), 0);
  for (std::vector<Spot>& spots : spots_) spots.assign(static_cast<std::size_t>(settings_.maxAgents), Spot{});
  range_.assign(static_cast<std::size_t>(settings_.maxAgents), 0.0f);
  active_.clear();
  active_.reserve(static_cast<std::size_t>(settings_.maxAgents));
  queue_.clear();
  queue_.reserve(static_cast<std::size_t>(settings_.maxAgents));
  pathScratch_.assign(static_cast<std::size_t>(settings_.maxPath), 0);
  jobs_.resize(static_cast<std::size_t>(settings_.jobs));
  for (Job& j : jobs_) {
    if (!j.query) j.query = dtAllocNavMeshQuery();
    if (!j.query || dtStatusFailed(j.query->init(mesh, kJobNodes))) return false;
    j.sampler.Configure(settings_.avoidance);
  }
  return true;
}

// --- Agents ---------------------------------------------------------------------

SteeredCrowd::Agent* SteeredCrowd::Get(int id) {
  if (!agents_ || id < 0 || id >= settings_.maxAgents) return nullptr;
  Agent& ag = agents_[static_cast<std::size_t>(id)];
  return ag.active ? &ag : nullptr;
}

const SteeredCrowd::Agent* SteeredCrowd::Get(int id) const { return const_cast<SteeredCrowd*>(this)->Get(id); }

int SteeredCrowd::Add(dtPolyRef ref, const float* pos, const Params& params) {
  if (!agents_ || count_ >= settings_.maxAgents) return -1;
  for (int i = 0; i < settings_.maxAgents; ++i) {
    Agent& ag = agents_[static_cast<std::size_t>(i)];
    if (ag.active) continue;
    ag.params = params;
    range_[static_cast<std::size_t>(i)] = params.queryRange;
    ag.queued = false;
    ag.active = true;
    Warp(i, ref, pos);
    ++count_;
    return i;
  }
  return -1;
}

void SteeredCrowd::Remove(int id) {
  if (Agent* ag = Get(id)) {
    ag->active = false;
    steered_[static_cast<std::size_t>(id)] = 0;
    --count_;
  }
}

void SteeredCrowd::SetParams(int id, const Params& params) {
  if (Agent* ag = Get(id)) {
    ag->params = params;
    range_[static_cast<std::size_t>(id)] = params.queryRange;
  }
}

bool SteeredCrowd::RequestTarget(int id, dtPolyRef ref, const float* pos) {
  Agent* ag = Get(id);
  if (!ag || !ref) return false;
  ag->targetRef = ref;
  Copy(ag->targetPos, pos);
  // Walking already: keep walking the old corridor until the new one is planned.
  ag->replan = ag->target == Target::Valid || (ag->target == Target::Requested && ag->replan);
  if (!ag->replan) ag->partial = false;
  ag->target = Target::Requested;
  if (!ag->queued) {
    ag->queued = true;
    queue_.push_back(id);
  }
  return true;
}

bool SteeredCrowd::SlideTarget(int id, const float* pos) {
  Agent* ag = Get(id);
  if (!ag || ag->target != Target::Valid || ag->partial) return false;
  const float slide = ag->params.radius * 4;
  if (Flat2(ag->targetPos, pos) >= slide * slide) return false;
  if (!ag->corridor.moveTargetPosition(pos, planner_, &filter_)) return false;
  if (Flat2(ag->corridor.getTarget(), pos) >= 1e-4f) return false;
  Copy(ag->targetPos, ag->corridor.getTarget());
  ag->targetRef = ag->corridor.getLastPoly();
  return true;
}

void SteeredCrowd::ResetTarget(int id) {
  Agent* ag = Get(id);
  if (!ag) return;
  ag->target = Target::None;
  ag->replan = ag->partial = false;
  ag->targetRef = 0;
  Zero(ag->targetPos);
  Zero(ag->dvel);
}

void SteeredCrowd::SetVelocity(int id, const float* vel) {
  if (Agent* ag = Get(id)) {
    Copy(ag->vel, vel);
    Copy(ag->nvel, vel);
  }
}

void SteeredCrowd::Move(int id, const float* pos) {
  Agent* ag = Get(id);
  if (!ag || !ag->onMesh) return;
  ag->corridor.movePosition(pos, planner_, &filter_);
  Copy(ag->pos, ag->corridor.getPos());
}

void SteeredCrowd::Warp(int id, dtPolyRef ref, const float* pos) {
  if (!agents_ || id < 0 || id >= settings_.maxAgents) return;
  Agent& ag = agents_[static_cast<std::size_t>(id)];
  ag.corridor.reset(ref, pos);
  ag.boundary.reset();
  ag.onMesh = ref != 0;
  steered_[static_cast<std::size_t>(id)] = ag.active && ag.onMesh;
  ag.partial = ag.replan = false;
  ag.target = Target::None;
  ag.targetRef = 0;
  Zero(ag.targetPos);
  Copy(ag.pos, pos);
  Zero(ag.vel), Zero(ag.dvel), Zero(ag.nvel), Zero(ag.newVel);
  ag.desiredSpeed = 0;
  ag.ncorners = 0;
  ag.cornersKey = 0;
  ag.nneighbours = 0;
  ag.topologyTime = 0;
  ag.avoid = false;
}

// --- Step -----------------------------------------------------------------------

template <class F>
void SteeredCrowd::ForRanges(WorkerPool* workers, F&& range) {
  const int n = static_cast<int>(active_.size());
  const int jobs = static_cast<int>(jobs_.size());
  auto run = [&](int job) { range(jobs_[static_cast<std::size_t>(job)], n * job / jobs, n * (job + 1) / jobs); };
  if (workers && n >= kInlineBelow) workers->Run(jobs, run);
  else
    for (int j = 0; j < jobs; ++j) run(j);
}

template <class F>
void SteeredCrowd::ForAll(WorkerPool* workers, F&& step) {
  ForRanges(workers, [&](Job& job, int lo, int hi) {
    for (int k = lo; k < hi; ++k) {
      const int id = active_[static_cast<std::size_t>(k)];
      step(agents_[static_cast<std::size_t>(id)], id, job);
    }
  });
}

void SteeredCrowd::Update(float dt, WorkerPool* workers) {
  if (!agents_ || dt <= 0) return;
  active_.clear();
  for (int i = 0; i < settings_.maxAgents; ++i)
    if (steered_[static_cast<std::size_t>(i)]) active_.push_back(i);
  // The workers come up while the paths are made.
  if (workers && static_cast<int>(active_.size()) >= kInlineBelow) workers->Wake();
  PlanPaths();
  // 0. Each agent's grid entry and corridor clock, side by side; then the
  //    grid sorted and the corridor to plan again chosen, here.
  SizeGrid();
  ForRanges(workers, [this, dt](Job& job, int lo, int hi) { Gather(job, lo, hi, dt); });
  ChooseReplan();
  SortGrid();
  // 1. Neighbours, walls, corners, shortcuts and the wanted velocity.
  ForAll(workers, [this](Agent& ag, int id, Job& job) { Plan(ag, id, job); });
  // 2. Velocity sampling round the neighbours' wanted velocities, then the move.
  ForAll(workers, [this, dt](Agent& ag, int id, Job& job) { Avoid(ag, id, job, dt); });
  // 3. Overlaps pushed apart, passes between two position buffers; the last
  //    one goes with 4. Each agent settles on the mesh.
  for (int pass = 0; pass + 1 < kCollisionPasses; ++pass)
    ForAll(workers, [this, pass](Agent& ag, int id, Job&) { Collide(ag, id, pass % 2); });
  ForAll(workers, [this](Agent& ag, int id, Job& job) {
    Collide(ag, id, (kCollisionPasses - 1) % 2);
    Settle(ag, id, job);
  });
  ++frame_;
}

// Plans in the order asked, a few a step, on the caller's thread.
void SteeredCrowd::PlanPaths() {
  int budget = std::max(1, settings_.pathsPerStep);
  std::size_t k = 0;
  for (; k < queue_.size() && budget > 0; ++k) {
    Agent* ag = Get(queue_[k]);
    if (!ag || !ag->queued) continue;
    ag->queued = false;
    if (ag->target != Target::Requested) continue;
    --budget;
    ag->replan = false;
    const dtPolyRef start = ag->corridor.getFirstPoly();
    int n = 0;
    const dtStatus st = start ? planner_->findPath(start, ag->targetRef, ag->corridor.getPos(), ag->targetPos,
                                                   &filter_, pathScratch_.data(), &n, settings_.maxPath)
                              : DT_FAILURE;
    if (dtStatusFailed(st) || n == 0) {
      ag->target = Target::Failed;
      ag->partial = false;
      continue;
    }
    ag->partial = pathScratch_[static_cast<std::size_t>(n - 1)] != ag->targetRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
    float end[3];
    Copy(end, ag->targetPos);
    // A partial path ends at the reachable point nearest the target.
    if (ag->partial) planner_->closestPointOnPoly(pathScratch_[static_cast<std::size_t>(n - 1)], ag->targetPos, end, nullptr);
    ag->corridor.setCorridor(end, pathScratch_.data(), n);
    ag->target = Target::Valid;
    ag->topologyTime = 0;
    ag->cornersKey = 0;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(k));
}

// Grid entries of active_[lo, hi) and the walkers' corridor clocks; the job
// keeps the longest-waiting walker due a re-plan (the first of equals).
void SteeredCrowd::Gather(Job& job, int lo, int hi, float dt) {
  job.due = -1;
  float longest = 0;
  for (int k = lo; k < hi; ++k) {
    const int id = active_[static_cast<std::size_t>(k)];
    Agent& ag = agents_[static_cast<std::size_t>(id)];
    if (settings_.optimizeTopology && ag.target == Target::Valid) {
      ag.topologyTime += dt;
      if (ag.topologyTime >= kTopologyEvery && (job.due < 0 || ag.topologyTime > longest)) {
        job.due = id;
        longest = ag.topologyTime;
      }
    }
    GridItem& item = cellItems_[static_cast<std::size_t>(k)];  // staged here, sorted after
    item = {ag.pos[0], ag.pos[1], ag.pos[2], ag.params.height * 0.5f, id,
            static_cast<int>(std::floor(ag.pos[0] / cell_)), static_cast<int>(std::floor(ag.pos[2] / cell_))};
    itemCell_[static_cast<std::size_t>(k)] = static_cast<int>(CellHash(item.cx, item.cz) & cellMask_);
  }
}

// The longest-waiting walker's corridor is planned again around what it has
// learnt since (one a step): corridors follow the mesh, not the first guess.
// Its job does it with the planner's query, which nothing else uses meanwhile.
void SteeredCrowd::ChooseReplan() {
  replan_ = -1;
  for (const Job& job : jobs_)
    if (job.due >= 0 && (replan_ < 0 || agents_[static_cast<std::size_t>(job.due)].topologyTime >
                                            agents_[static_cast<std::size_t>(replan_)].topologyTime))
      replan_ = job.due;
}

// Square cells of the widest query range, hashed into twice as many buckets
// as agents.
void SteeredCrowd::SizeGrid() {
  float widest = 1;
  for (int id : active_) widest = std::max(widest, range_[static_cast<std::size_t>(id)]);
  cell_ = widest;
  const std::size_t n = active_.size();
  std::size_t cells = 16;
  while (cells < 2 * n) cells *= 2;
  cellMask_ = static_cast<std::uint32_t>(cells - 1);
  itemCell_.resize(n);
  cellItems_.resize(n);
}

// The entries sorted by bucket, in id order inside one: the search reads
// them, never the agents.
void SteeredCrowd::SortGrid() {
  const std::size_t n = active_.size(), cells = static_cast<std::size_t>(cellMask_) + 1;
  cellStart_.assign(cells + 1, 0);
  for (std::size_t k = 0; k < n; ++k) ++cellStart_[static_cast<std::size_t>(itemCell_[k]) + 1];
  for (std::size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellFill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  sorted_.resize(n);
  for (std::size_t k = 0; k < n; ++k)
    sorted_[static_cast<std::size_t>(cellFill_[static_cast<std::size_t>(itemCell_[k])]++)] = cellItems_[k];
  cellItems_.swap(sorted_);
}

// The nearest few within the query range and overlapping in height, nearest
// first. Cells are searched in rings outwards, and the search stops once the
// list is full and nothing in the next ring could be nearer: in a press the
// few nearest are all in the first ring.
void SteeredCrowd::FindNeighbours(Agent& ag, int self) const {
  ag.nneighbours = 0;
  float dist[kMaxNeighbours];
  const float range = ag.params.queryRange, half = ag.params.height * 0.5f;
  const float x = ag.pos[0], y = ag.pos[1], z = ag.pos[2];
  const int cx = static_cast<int>(std::floor(x / cell_)), cz = static_cast<int>(std::floor(z / cell_));
  const int rings = static_cast<int>(std::ceil(range / cell_));
  auto visit = [&](int vx, int vz) {
    const std::uint32_t c = CellHash(vx, vz) & cellMask_;
    for (int k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
      const GridItem& o = cellItems_[static_cast<std::size_t>(k)];
      // A bucket may hold other cells too: each agent is met in its own cell only.
      if (o.cx != vx || o.cz != vz || o.id == self) continue;
      const float dx = x - o.x, dz = z - o.z, d2 = dx * dx + dz * dz;
      if (d2 > range * range) continue;
      if (ag.nneighbours == kMaxNeighbours && d2 > dist[kMaxNeighbours - 1]) continue;
      if (std::fabs(y - o.y) >= half + o.halfHeight) continue;
      // Insertion into the short sorted list; equal distances by id, so the order is fixed.
      int at = ag.nneighbours;
      while (at > 0 && (dist[at - 1] > d2 || (dist[at - 1] == d2 && ag.neighbours[at - 1] > o.id))) --at;
      if (at >= kMaxNeighbours) continue;
      for (int m = std::min(ag.nneighbours, kMaxNeighbours - 1); m > at; --m) {
        dist[m] = dist[m - 1];
        ag.neighbours[m] = ag.neighbours[m - 1];
      }
      dist[at] = d2;
      ag.neighbours[at] = o.id;
      ag.nneighbours = std::min(ag.nneighbours + 1, kMaxNeighbours);
    }
  };
  visit(cx, cz);
  for (int r = 1; r <= rings; ++r) {
    // Everything in ring r is at least (r - 1) cells away.
    const float near = static_cast<float>(r - 1) * cell_;
    if (ag.nneighbours == kMaxNeighbours && dist[kMaxNeighbours - 1] <= near * near) break;
    for (int k = -r; k <= r; ++k) {
      visit(cx + k, cz - r);
      visit(cx + k, cz + r);
    }
    for (int k = -r + 1; k <= r - 1; ++k) {
      visit(cx - r, cz + k);
      visit(cx + r, cz + k);
    }
  }
}

void SteeredCrowd::FindCorners(Agent& ag, Job& job) {
  const std::uint64_t key = CorridorKey(ag.corridor);
  bool fresh = key == ag.cornersKey && ag.ncorners > 0;
  // Near the next turn the funnel changes even inside one polygon.
  if (fresh && !(ag.cornerFlags[0] & DT_STRAIGHTPATH_END)) {
    const float r = ag.params.radius;
    fresh = Flat2(ag.pos, ag.corners) > r * r;
  }
  if (fresh) {
    return;
  }
  dtPolyRef polys[kMaxCorners];
  ag.ncorners = ag.corridor.findCorners(ag.corners, ag.cornerFlags, polys, kMaxCorners, job.query, &filter_);
  ag.cornersKey = key;
}

void SteeredCrowd::Plan(Agent& ag, int self, Job& job) {
  if (self == replan_) {
    ag.corridor.optimizePathTopology(planner_, &filter_);
    ag.topologyTime = 0;
    ag.cornersKey = 0;
  }
  FindNeighbours(ag, self);
  const bool walking = ag.target == Target::Valid || (ag.target == Target::Requested && ag.replan);
  if (!walking) {
    Zero(ag.dvel);
    ag.desiredSpeed = 0;
    ag.avoid = false;
    ag.ncorners = 0;
    return;
  }
  // Kept corners are found again now and then all the same: a push from a
  // neighbour can take an agent out of sight of its next corner.
  const unsigned turn = static_cast<unsigned>(self) + frame_;
  if (turn % static_cast<unsigned>(std::max(1, settings_.cornersEveryFrames)) == 0) ag.cornersKey = 0;
  FindCorners(ag, job);
  // Shortcuts in turns: a corridor rarely gains one from one frame to the next.
  if (ag.ncorners > 0 && turn % static_cast<unsigned>(std::max(1, settings_.shortcutEveryFrames)) == 0) {
    const float* towards = &ag.corners[std::min(1, ag.ncorners - 1) * 3];
    float to[3];
    Copy(to, towards);
    ag.corridor.optimizePathVisibility(to, ag.params.shortcutRange, job.query, &filter_);
    FindCorners(ag, job);
  }
  // A halted agent keeps its corners: its distance to go is read from them.
  if (ag.ncorners == 0 || ag.params.maxSpeed <= 0) {
    Zero(ag.dvel);
    ag.desiredSpeed = 0;
    ag.avoid = false;
    return;
  }

  // Towards the next corner, bent towards the one after it to round the turn.
  const float* c0 = ag.corners;
  float dx = c0[0] - ag.pos[0], dz = c0[2] - ag.pos[2];
  if (ag.params.anticipateTurns && ag.ncorners > 1) {
    const float* c1 = &ag.corners[3];
    const float len0 = std::sqrt(dx * dx + dz * dz);
    float ex = c1[0] - ag.pos[0], ez = c1[2] - ag.pos[2];
    const float len1 = std::sqrt(ex * ex + ez * ez);
    if (len1 > 1e-3f) ex /= len1, ez /= len1;
    dx -= ex * len0 * 0.5f;
    dz -= ez * len0 * 0.5f;
  }
  const float len = std::sqrt(dx * dx + dz * dz);
  if (len > 1e-4f) dx /= len, dz /= len;
  else dx = dz = 0;
  // Slowing over the last two radii to the goal.
  const bool lastLeg = (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  const float slow = ag.params.radius * 2;
  float scale = 1;
  if (lastLeg) scale = std::min(std::sqrt(Flat2(ag.pos, &ag.corners[(ag.ncorners - 1) * 3])), slow) / slow;
  ag.desiredSpeed = ag.params.maxSpeed;
  float vx = dx * ag.desiredSpeed * scale, vz = dz * ag.desiredSpeed * scale;

  // Separation: a push away from each neighbour, fading over the query range.
  if (ag.params.separationWeight > 0 && ag.nneighbours > 0) {
    const float range = ag.params.queryRange, inv = 1.0f / range;
    float sx = 0, sz = 0;
    int w = 0;
    for (int k = 0; k < ag.nneighbours; ++k) {
      const Agent& o = agents_[static_cast<std::size_t>(ag.neighbours[k])];
      const float ox = ag.pos[0] - o.pos[0], oz = ag.pos[2] - o.pos[2];
      const float d2 = ox * ox + oz * oz;
      if (d2 < 1e-5f || d2 > range * range) continue;
      const float d = std::sqrt(d2);
      const float f = ag.params.separationWeight * (1 - (d * inv) * (d * inv));
      sx += ox * f / d;
      sz += oz * f / d;
      ++w;
    }
    if (w > 0) {
      vx += sx / static_cast<float>(w);
      vz += sz / static_cast<float>(w);
      const float v2 = vx * vx + vz * vz, top = ag.desiredSpeed;
      if (v2 > top * top) {
        const float k = top * top / v2;
        vx *= k, vz *= k;
      }
    }
  }
  ag.dvel[0] = vx, ag.dvel[1] = 0, ag.dvel[2] = vz;

  // Avoidance only on the way: on the last stretch it makes an agent dither
  // before a goal by a wall.
  ag.avoid = true;
  if (settings_.avoidOnlyOnTheWay && lastLeg) {
    const float reach = 2 * ag.params.radius;
    ag.avoid = Flat2(ag.pos, &ag.corners[(ag.ncorners - 1) * 3]) > reach * reach;
  }
  if (ag.avoid) {
    const float moved = ag.params.queryRange * 0.25f;
    if (Flat2(ag.pos, ag.boundary.getCenter()) > moved * moved)
      ag.boundary.update(ag.corridor.getFirstPoly(), ag.pos, ag.params.queryRange, job.query, &filter_);
  }
}

void SteeredCrowd::Avoid(Agent& ag, int self, Job& job, float dt) {
  // With nothing near, the samples would only pick the wanted velocity.
  if (ag.avoid && (ag.nneighbours > 0 || ag.boundary.getSegmentCount() > 0)) {
    VelocitySampler& q = job.sampler;
    q.Reset();
    for (int k = 0; k < ag.nneighbours; ++k) {
      const Agent& o = agents_[static_cast<std::size_t>(ag.neighbours[k])];
      q.AddCircle(o.pos, o.params.radius, o.vel, o.dvel);
    }
    for (int k = 0; k < ag.boundary.getSegmentCount(); ++k) {
      const float* s = ag.boundary.getSegment(k);
      if (dtTriArea2D(ag.pos, s, s + 3) < 0) continue;  // behind it
      q.AddSegment(s, s + 3);
    }
    q.Sample(ag.pos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel);
  } else {
    Copy(ag.nvel, ag.dvel);
  }
  // Towards the chosen velocity within the agent's acceleration.
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  const float ds = dtVlen(dv), most = ag.params.maxAcceleration * dt;
  if (ds > most) dtVscale(dv, dv, most / ds);
  dtVadd(ag.newVel, ag.vel, dv);
  Spot& next = spots_[0][static_cast<std::size_t>(self)];
  if (dtVlen(ag.newVel) > 1e-4f) dtVmad(next.at, ag.pos, ag.newVel, dt);
  else {
    Zero(ag.newVel);
    Copy(next.at, ag.pos);
  }
  next.radius = ag.params.radius;
}

void SteeredCrowd::Settle(Agent& ag, int self, Job& job) {
  Copy(ag.vel, ag.newVel);
  const float* to = spots_[kCollisionPasses % 2][static_cast<std::size_t>(self)].at;
  // Standing agents (most of a level's, once at their slots) stay put for free.
  if (to[0] != ag.pos[0] || to[2] != ag.pos[2]) {
    ag.corridor.movePosition(to, job.query, &filter_);
    Copy(ag.pos, ag.corridor.getPos());
  }
  if (ag.target == Target::None || ag.target == Target::Failed) {
    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.pos);
    ag.ncorners = 0;
  }
}

// One pass: half of each overlap with a neighbour, averaged over the overlaps.
void SteeredCrowd::Collide(Agent& ag, int self, int from) {
  const Spot* spots = spots_[from].data();
  const float* p = spots[self].at;
  Spot& out = spots_[1 - from][static_cast<std::size_t>(self)];
  const float radius = spots[self].radius;
  float sx = 0, sz = 0;
  int w = 0;
  for (int k = 0; k < ag.nneighbours; ++k) {
    const int j = ag.neighbours[k];
    const float* q = spots[j].at;
    float dx = p[0] - q[0], dz = p[2] - q[2];
    const float reach = radius + spots[j].radius;
    const float d2 = dx * dx + dz * dz;
    if (d2 > reach * reach) continue;
    const float d = std::sqrt(d2);
    float push;
    if (d < 1e-4f) {
      // On the same spot: sideways to the way it wants, each its own way.
      const float side = self < j ? 1.0f : -1.0f;
      dx = -ag.dvel[2] * side, dz = ag.dvel[0] * side;
      if (dx * dx + dz * dz < 1e-6f) dx = side, dz = 0;
      const float l = std::sqrt(dx * dx + dz * dz);
      push = 0.01f / l;
    } else {
      push = (reach - d) * 0.5f * kResolveFactor / d;
    }
    sx += dx * push;
    sz += dz * push;
    ++w;
  }
  if (w > 0) sx /= static_cast<float>(w), sz /= static_cast<float>(w);
  out.at[0] = p[0] + sx, out.at[1] = p[1], out.at[2] = p[2] + sz;
  out.radius = radius;
}

}  // namespace wb
