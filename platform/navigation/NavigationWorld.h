#pragma once
// The navigation facility: builds the mesh from the enabled NavWalkable
// sources carved by the NavObstacle ones, and steps every enabled
// NavMeshAgent once per frame in the Simulate hook, with the scaled frame time
// (time scale 0 holds them still). One Recast/Detour backend serves windowed
// and headless runs: it needs no device.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationBackend.h"
#include "platform/navigation/NavigationConfig.h"

namespace wb {

class NavMeshAgent;
class NavObstacle;
class NavWalkable;
class WorkerPool;

class NavigationWorld : public EngineSystem {
 public:
  explicit NavigationWorld(std::unique_ptr<NavigationBackend> backend, NavigationConfig config = {});
  ~NavigationWorld() override;

  // The current engine's world, added on first use.
  static NavigationWorld& Get();

  const NavigationConfig& config() const { return config_; }
  // Takes effect at the next build (crowd settings too).
  void SetConfig(const NavigationConfig& config);

  // Builds the mesh now from every enabled source. False (and no mesh) when
  // there is no walkable source or the build fails. Agents keep their places
  // and destinations across a rebuild.
  bool Build();
  bool hasMesh() const { return backend_->HasMesh(); }
  const NavBuildStats& lastBuild() const { return lastBuild_; }

  // Queries (see NavMesh for the contracts).
  bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit) const;
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);
  // Nearest mesh point to `point`, searching ever wider up to the whole mesh.
  // Answers are kept until the next build: slots and doors are asked for
  // again and again.
  bool SnapToMesh(const Vector3& point, Vector3& out) const;
  // Counts builds: a destination that failed stays failed until it changes.
  std::uint32_t meshGeneration() const { return generation_; }
  // Agents the crowd has room for since the last build.
  int crowdCapacity() const { return capacity_; }

  void Simulate(float deltaTime) override;
  void OnSceneChanged() override { dirty_ = true; }

  // Bookkeeping of the components (called from their OnEnable/OnDisable).
  void AddSource(NavWalkable* source);
  void RemoveSource(NavWalkable* source);
  void AddObstacle(NavObstacle* obstacle);
  void RemoveObstacle(NavObstacle* obstacle);
  void AddAgent(NavMeshAgent* agent);
  void RemoveAgent(NavMeshAgent* agent);
  std::size_t agentCount() const { return agents_.size(); }

  NavigationBackend& backend() { return *backend_; }

 private:
  void JoinCrowd(NavMeshAgent* agent);
  void WriteBack(WorkerPool* pool, float deltaTime);
  int CrowdSizeFor() const;
  bool SnapUncached(const Vector3& point, Vector3& out) const;

  // Direct-mapped by the point's bits; an entry is good for one generation.
  struct Snap {
    Vector3 point{0.0f};
    Vector3 out{0.0f};
    std::uint32_t generation = 0;  // 0: empty (generations start at 1)
    bool found = false;
  };
  static constexpr std::size_t kSnapSlots = 512;
  mutable std::array<Snap, kSnapSlots> snaps_{};
  std::uint32_t generation_ = 1;
  int capacity_ = 0;

  std::unique_ptr<NavigationBackend> backend_;
  NavigationConfig config_;
  NavBuildStats lastBuild_;
  NavBuildInput scratch_;  // reused between builds
  std::vector<NavWalkable*> sources_;
  std::vector<NavObstacle*> obstacles_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshAgent*> stepped_;  // this frame's agents in the crowd
  std::vector<std::vector<NavMeshAgent*>> writeShares_;  // the same, by write-back job
  static constexpr int kWriteBacksPerJob = 16;  // fewer are not worth a hand-off
  bool dirty_ = false;
};

}  // namespace wb
