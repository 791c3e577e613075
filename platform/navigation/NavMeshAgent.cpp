/*
 * Moves a game object along the navigation mesh as one agent of a crowd that the world's backend
 * simulates. A destination set before the agent has a crowd id is stored and handed over in
 * JoinedCrowd. PreStep passes outside moves, changed parameters and stops to the backend; PostStep
 * reads the result into state_ and writes it to the transform. written_ holds the last known
 * transform position, which is how PreStep tells a move by other code from the agent's own.
 * Backend positions lie baseOffset below the transform.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/navigation/NavigationWorld.h"

namespace wb {
namespace {
// Squared distance, so thresholds compared with it are squared too: 1e-8 stands for 0.0001 units.
float Dist2(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  return glm::dot(d, d);
}
}  // namespace

void NavMeshAgent::Awake() {
  world_ = &NavigationWorld::Get();
  written_ = transform()->position();
}

void NavMeshAgent::OnEnable() {
  if (world_) world_->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (world_) world_->RemoveAgent(this);
  // Like a fresh agent when it comes back on: no destination.
  wantsPath_ = targetSent_ = targetFailed_ = offMeshGoal_ = arrived_ = false;
}

// --- Destination ----------------------------------------------------------------

bool NavMeshAgent::SetDestination(const Vector3& point) {
  if (!world_) {
    Log::Once("navagent-noworld", "NavMeshAgent.SetDestination before Awake is ignored");
    return false;
  }
  // Chasers send the same point every frame; only a change costs anything.
  const bool same = wantsPath_ && Dist2(point, requested_) < 1e-8f;
  if (same && targetSent_) return true;
  // A point that could not be placed is not searched for again on the same mesh; a new mesh
  // generation lets the next call retry.
  if (same && targetFailed_ && failedOn_ == world_->meshGeneration()) return false;
  requested_ = point;
  wantsPath_ = true;
  targetFailed_ = offMeshGoal_ = false;  // arrived_ is judged again after the next step
  if (crowdId_ < 0) {
    destination_ = point;
    targetSent_ = false;
    return true;  // handed over when the agent joins a mesh
  }
  return ApplyDestination();
}

bool NavMeshAgent::ApplyDestination() {
  NavigationBackend& backend = world_->backend();
  Vector3 onMesh;
  if (!world_->SnapToMesh(requested_, onMesh)) {
    targetFailed_ = true;
    targetSent_ = false;
    failedOn_ = world_->meshGeneration();
    return false;
  }
  destination_ = onMesh;
  // Only the horizontal shift counts, so a point above or below the mesh is still reachable. With
  // a cell size of 0.25, a goal snapped 0.5 units sideways gives 0.25 > 0.0625 and pathStatus
  // reports a partial path.
  const float dx = onMesh.x - requested_.x, dz = onMesh.z - requested_.z;
  const float tolerance = world_->config().build.cellSize;
  offMeshGoal_ = dx * dx + dz * dz > tolerance * tolerance;
  targetSent_ = backend.SetAgentTarget(crowdId_, onMesh);
  targetFailed_ = !targetSent_;
  failedOn_ = world_->meshGeneration();
  // Refreshes the copy at once, so hasPath and pathPending describe the new target before the next
  // step runs.
  backend.GetAgentState(crowdId_, state_);
  return targetSent_;
}

Vector3 NavMeshAgent::destination() const { return wantsPath_ ? destination_ : nextPosition(); }

void NavMeshAgent::ResetPath() {
  wantsPath_ = targetSent_ = targetFailed_ = offMeshGoal_ = arrived_ = false;
  if (crowdId_ < 0) return;
  world_->backend().ResetAgentTarget(crowdId_);
  world_->backend().GetAgentState(crowdId_, state_);
}

// Takes a transform position, unlike SetNextPosition, which takes a mesh-level one. The target is
// sent again from the new place, and clearing stoppedApplied_ makes the next PreStep zero the
// velocity again if the agent is halted.
bool NavMeshAgent::Warp(const Vector3& point) {
  if (crowdId_ < 0) return false;
  NavigationBackend& backend = world_->backend();
  if (!backend.WarpAgent(crowdId_, point - Vec3::up * baseOffset)) return false;
  backend.GetAgentState(crowdId_, state_);
  if (updatePosition) {
    transform()->SetPosition(state_.position + Vec3::up * baseOffset);
    written_ = transform()->position();
  }
  arrived_ = false;
  stoppedApplied_ = false;
  targetSent_ = false;
  if (wantsPath_) ApplyDestination();
  return true;
}

// --- State ------------------------------------------------------------------------

Vector3 NavMeshAgent::velocity() const { return crowdId_ >= 0 ? state_.velocity : Vector3(0.0f); }

void NavMeshAgent::SetVelocity(const Vector3& velocity) {
  if (crowdId_ < 0) return;
  world_->backend().SetAgentVelocity(crowdId_, velocity);
  state_.velocity = velocity;
}

float NavMeshAgent::remainingDistance() const {
  if (!wantsPath_) return 0;
  // Infinity while the path is pending or failed, so a test such as "remaining <= 2" cannot pass
  // before there is a path.
  if (!hasPath()) return std::numeric_limits<float>::infinity();
  return world_->backend().RemainingDistance(crowdId_);
}

bool NavMeshAgent::hasPath() const {
  return wantsPath_ && targetSent_ && crowdId_ >= 0 && state_.target == NavTargetState::Valid;
}

bool NavMeshAgent::pathPending() const {
  if (!wantsPath_ || targetFailed_) return false;
  // An agent still waiting to join the crowd counts as pending, because its destination has not
  // been handed over.
  return crowdId_ < 0 || !targetSent_ || state_.target == NavTargetState::Pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  // Invalid is tested before partial, so a failed target wins over an off-mesh goal. An agent on
  // the mesh with no destination, or with a path still pending, can read PathComplete; pathPending
  // tells the latter apart.
  if (targetFailed_ || (wantsPath_ && state_.target == NavTargetState::Failed) || (crowdId_ >= 0 && !state_.onMesh))
    return NavMeshPathStatus::PathInvalid;
  if (wantsPath_ && (offMeshGoal_ || state_.partial)) return NavMeshPathStatus::PathPartial;
  return NavMeshPathStatus::PathComplete;
}

Vector3 NavMeshAgent::pathEndPosition() const { return hasPath() ? state_.pathEnd : nextPosition(); }

Vector3 NavMeshAgent::nextPosition() const {
  return crowdId_ >= 0 ? state_.position : transform()->position() - Vec3::up * baseOffset;
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
  if (crowdId_ < 0) return;
  world_->backend().MoveAgent(crowdId_, position);
  world_->backend().GetAgentState(crowdId_, state_);
}

bool NavMeshAgent::isOnNavMesh() const { return crowdId_ >= 0 && state_.onMesh; }

// --- Driven by the world ----------------------------------------------------------

void NavMeshAgent::JoinedCrowd(int id) {
  crowdId_ = id;
  // Taken as already applied, so PreStep sends parameters only once they differ from these.
  applied_ = Params();
  stoppedApplied_ = false;
  targetSent_ = false;
  world_->backend().GetAgentState(id, state_);
  written_ = transform()->position();
  if (wantsPath_) ApplyDestination();
}

void NavMeshAgent::LeftCrowd() {
  crowdId_ = -1;
  targetSent_ = false;
  // position and onMesh are kept on purpose: JoinPosition uses them to rejoin where the agent
  // stood when updatePosition is off and the transform does not follow it.
  state_.target = NavTargetState::None;
  state_.velocity = state_.desiredVelocity = Vector3(0.0f);
}

Vector3 NavMeshAgent::JoinPosition() const {
  if (state_.onMesh && !updatePosition) return state_.position;
  return transform()->position() - Vec3::up * baseOffset;
}

NavAgentParams NavMeshAgent::Params() const {
  // Halting is expressed as speed 0, so the destination is kept and movement resumes once neither
  // flag is set.
  const bool halted = isStopped || arrived_;
  return NavAgentParams{radius, height, halted ? 0.0f : speed, acceleration};
}

void NavMeshAgent::PreStep() {
  NavigationBackend& backend = world_->backend();
  // Someone else moved the object: a step (root motion) slides the agent
  // along the mesh; a jump (a pooled object placed anew) warps it.
  if (updatePosition) {
    const Vector3 p = transform()->position();
    const float moved2 = Dist2(p, written_);
    // Radius 0.4 gives a limit of 1 unit, radius 0.75 gives 1.5; a longer move warps, a shorter
    // one slides.
    const float jump = std::max(1.0f, 2 * radius);
    if (moved2 > jump * jump) Warp(p);
    else if (moved2 > 1e-8f) backend.MoveAgent(crowdId_, p - Vec3::up * baseOffset);
  }
  NavAgentParams params = Params();
  if (!(params == applied_)) {
    backend.SetAgentParams(crowdId_, params);
    applied_ = params;
  }
  // A stop is a stop: no braking slide.
  const bool halted = isStopped || arrived_;
  // Sent only on the first halted step; stoppedApplied_ blocks repeats until the agent has moved
  // freely, warped or rejoined.
  if (halted && !stoppedApplied_) backend.SetAgentVelocity(crowdId_, Vector3(0.0f));
  stoppedApplied_ = halted;
}

bool NavMeshAgent::ReadyToWriteBack() const {
  Transform* parent = transform()->parent();
  if (!parent) return true;
  // Placing the object reads the parent's inverse and rotation (and they
  // their parents'): cached now, read-only from the jobs.
  parent->worldToLocalMatrix();
  parent->rotation();
  // An ancestor with its own agent may move too, which would make the matrices cached above out of
  // date, so such a child is reported as not ready.
  for (Transform* t = parent; t; t = t->parent())
    if (t->gameObject()->GetComponent<NavMeshAgent>()) return false;
  return true;
}

void NavMeshAgent::PostStep(float deltaTime) {
  NavigationBackend& backend = world_->backend();
  backend.GetAgentState(crowdId_, state_);
  if (wantsPath_ && state_.target == NavTargetState::Failed) targetFailed_ = true;
  // Judged anew after each step, so an agent pushed back out of range sets off again. With
  // stoppingDistance 2 and 1.9 left it is true, and the next PreStep halts the agent; with
  // stoppingDistance 0 it stays false.
  arrived_ = stoppingDistance > 0 && hasPath() && backend.RemainingDistance(crowdId_) <= stoppingDistance;
  Follow(deltaTime);
}

void NavMeshAgent::Follow(float deltaTime) {
  Transform* t = transform();
  const Vector3 p = state_.position + Vec3::up * baseOffset;
  const bool move = updatePosition && Dist2(p, written_) > 1e-10f;
  Quaternion facing = t->rotation();
  bool turn = false;
  if (updateRotation) {
    const Vector3 v(state_.velocity.x, 0.0f, state_.velocity.z);
    // Below 0.01 units per second the direction means little, so the object keeps its facing.
    if (glm::dot(v, v) > 1e-4f) {
      facing = Quat::RotateTowards(facing, Quat::LookRotation(glm::normalize(v)), angularSpeed * deltaTime);
      turn = true;
    }
  }
  // One write, so the world matrix is rebuilt once, when next asked for.
  if (move && turn) t->SetPositionAndRotation(p, facing);
  else if (move) t->SetPosition(p);
  else if (turn) t->SetRotation(facing);
  // When a move is too small to write, written_ stays as it was, so tiny steps add up until they
  // pass the threshold. With updatePosition off it follows the transform, so switching it on later
  // does not look like a jump.
  written_ = updatePosition ? (move ? p : written_) : t->position();
}

}  // namespace wb
