#pragma once
// An agent that walks the navigation mesh to a destination, steering around
// walls and other agents. Fields and calls follow the usual engine names:
// set speed and friends as plain fields, call SetDestination, read velocity(),
// remainingDistance(), pathStatus(). The object follows the agent while
// updatePosition is on, and turns towards its motion while updateRotation is.
// Moving the object from outside slides the agent along (root motion, a
// script), or warps it when the object jumps (more than max(1, 2 radius) units).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationBackend.h"

namespace wb {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;             // units per second, top speed along the path
  float acceleration = 8.0f;      // units per second², speeding up and braking
  float angularSpeed = 120.0f;    // degrees per second, turning of the object
  float stoppingDistance = 0.0f;  // units; stops this near the destination
  float radius = 0.5f;            // units; how far other agents keep away
  float height = 2.0f;            // units
  float baseOffset = 0.0f;        // units; the object sits this high above the mesh
  bool isStopped = false;         // true halts at once and holds; false walks on along the same path
  bool updatePosition = true;     // the agent moves the object
  bool updateRotation = true;     // the agent turns the object (about the vertical)

  // Walks to the mesh point nearest `point` (reported by destination()). If
  // that point is off the mesh or unreachable, the agent stops at the nearest
  // reachable point and pathStatus() is PathPartial. A destination set before
  // the agent is on a mesh is kept and walked once the mesh is built. The
  // same point again costs nothing: no new plan while it is walked, and no
  // new try while it cannot be reached on the same mesh.
  bool SetDestination(const Vector3& point);
  // The destination on the mesh; the agent's position when it has none.
  Vector3 destination() const;
  // Forgets the destination; the agent brakes and stands.
  void ResetPath();
  // Puts the agent (and, with updatePosition, the object) at the mesh point
  // nearest `point`, if one lies within NavigationConfig::snapDistance. A
  // destination it had is planned again from there.
  bool Warp(const Vector3& point);

  Vector3 velocity() const;
  // Overrides the current velocity; steering carries on from it.
  void SetVelocity(const Vector3& velocity);
  Vector3 desiredVelocity() const { return state_.desiredVelocity; }
  // Along the path to its end; 0 without a destination, infinity while planning.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // End of the path being walked (the reachable point for a partial path).
  Vector3 pathEndPosition() const;
  // The agent's simulated position (the object's, less baseOffset, when it follows).
  Vector3 nextPosition() const;
  // Slides the simulated position along the mesh towards `position`.
  void SetNextPosition(const Vector3& position);
  bool isOnNavMesh() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  // Called by the world around each crowd step and build.
  void JoinedCrowd(int id);
  void LeftCrowd();
  Vector3 JoinPosition() const;
  NavAgentParams Params() const;
  void PreStep();
  // Makes clean what PostStep reads above the object, so that agents can be
  // written back side by side; false when the object hangs under another
  // agent's, whose write-back would change what this one reads.
  bool ReadyToWriteBack() const;
  void PostStep(float deltaTime);
  bool ApplyDestination();
  void Follow(float deltaTime);

  NavigationWorld* world_ = nullptr;
  std::size_t worldIndex_ = 0;
  int crowdId_ = -1;
  NavAgentState state_;
  NavAgentParams applied_;
  Vector3 requested_{0.0f};    // as given to SetDestination
  Vector3 destination_{0.0f};  // on the mesh
  Vector3 written_{0.0f};      // object position last set by the agent
  bool wantsPath_ = false;     // a destination is set
  bool targetSent_ = false;    // ... and handed to the crowd
  bool targetFailed_ = false;  // ... but no mesh point or plan exists
  bool offMeshGoal_ = false;   // the destination was off the mesh
  bool arrived_ = false;       // within stoppingDistance
  bool stoppedApplied_ = false;
  std::uint32_t failedOn_ = 0;  // mesh generation the destination failed on
};

}  // namespace wb
