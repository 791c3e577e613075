#pragma once
// What the navigation facility needs from a navmesh library: build a mesh from
// triangles and carved volumes, answer queries, and steer a crowd of agents.
// Recast/Detour runs on the processor only, so one backend serves windowed and
// headless runs alike (backend/recast).
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationConfig.h"

namespace wb {

class WorkerPool;

struct NavBuildInput {
  std::vector<float> vertices;  // x, y, z per vertex, world units
  // Three vertex indices each, clockwise seen from the walkable side (the
  // engine's front faces); faces turned away from up are solid, never floor.
  std::vector<int> triangles;
  // A convex prism whose footprint leaves the mesh between minY and maxY.
  struct Volume {
    std::vector<Vector2> outline;  // (x, z) world points of a convex polygon
    float minY = 0, maxY = 0;
  };
  std::vector<Volume> carved;
};

struct NavBuildStats {
  double milliseconds = 0;
  int polygons = 0;
  int vertices = 0;
  int cellsX = 0, cellsZ = 0;
};

struct NavAgentParams {
  float radius = 0.5f;
  float height = 2.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
  bool operator==(const NavAgentParams&) const = default;
};

enum class NavTargetState { None, Pending, Valid, Failed };

struct NavAgentState {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Vector3 desiredVelocity{0.0f};  // where steering wants to go, before avoidance
  Vector3 pathEnd{0.0f};          // end of the corridor (the reachable target)
  NavTargetState target = NavTargetState::None;
  bool onMesh = false;
  bool partial = false;  // the corridor ends short of the target
};

class NavigationBackend {
 public:
  virtual ~NavigationBackend() = default;

  // Replaces the mesh. Every agent is dropped; the caller adds them again.
  virtual bool Build(const NavBuildInput& input, const NavigationConfig& config, NavBuildStats& stats) = 0;
  virtual void Clear() = 0;
  virtual bool HasMesh() const = 0;

  // Nearest mesh point within `halfExtents` (a box) of `point`.
  virtual bool FindNearest(const Vector3& point, const Vector3& halfExtents, Vector3& out) const = 0;
  virtual bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) = 0;
  virtual bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) = 0;

  // Agents, by the id AddAgent returns (-1: refused).
  virtual int AddAgent(const Vector3& position, const NavAgentParams& params) = 0;
  virtual void RemoveAgent(int id) = 0;
  virtual void SetAgentParams(int id, const NavAgentParams& params) = 0;
  // `point` is on the mesh already. Small moves of a held target keep the corridor.
  virtual bool SetAgentTarget(int id, const Vector3& point) = 0;
  virtual void ResetAgentTarget(int id) = 0;
  virtual void SetAgentVelocity(int id, const Vector3& velocity) = 0;
  // Slides the agent along the mesh to `position` (someone else moved it).
  virtual void MoveAgent(int id, const Vector3& position) = 0;
  // Puts the agent at the mesh point nearest `position`, dropping its corridor.
  virtual bool WarpAgent(int id, const Vector3& position) = 0;
  virtual void GetAgentState(int id, NavAgentState& state) const = 0;
  // Along the path to the end of the corridor; infinity while unknown.
  virtual float RemainingDistance(int id) const = 0;

  virtual void Update(float deltaTime) = 0;
  // Threads Update may spread its work over (null: the caller's only).
  virtual void SetWorkers(WorkerPool* /*workers*/) {}
};

// The Recast/Detour/DetourCrowd backend (platform/backend/recast).
std::unique_ptr<NavigationBackend> CreateRecastNavigationBackend();

}  // namespace wb
