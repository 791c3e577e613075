#pragma once
// The physics facility: one Bullet world per engine, stepped in FixedStep (the
// engine's 50 Hz accumulator; no step at time scale 0), with fixed steps only
// and no wall clock, so a headless run repeats bit for bit.
//
// Each fixed step, in order:
//   1. structure  colliders, bodies and joints added or changed are placed
//   2. transforms static colliders and kinematic bodies take their transforms'
//                 poses (kinematic MovePosition targets win); hand-moved dynamic
//                 bodies are teleported
//   3. step       one Bullet step of fixedDeltaTime
//   4. write-back awake dynamic bodies write their poses, parents before children
//   5. contacts   pairs that began or ended touching are found, then delivered
//                 (never inside Bullet): all exits first, then all enters; within
//                 each, pairs in order of (lower collider serial, higher serial);
//                 within a pair, the lower-serial side first. A side is every
//                 enabled component of the collider's object, then of its
//                 attached body's object when that is another object.
// Triggers send OnTriggerEnter/Exit(other collider) and report true overlaps
// (narrow phase), not bounding-box ones. A solid pair needs a dynamic body on
// one side; a trigger pairs with any collider that has a body (kinematic too),
// and a trigger on a body with every collider. Colliders of one body, or of
// bodies sharing a collision group, never pair. A collider that leaves the
// world drops its pairs without exit calls.
//
// Headless runs use the same Bullet world: it needs no device.
//
// Colliders also follow their transforms at the start of every frame, so the
// frame's queries see last frame's poses; Physics::SyncTransforms() refreshes
// them sooner.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsBackend.h"

namespace wb {

struct PhysicsConfig {
  Vector3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
  int solverIterations = 8;             // constraint solver passes per step; more is stiffer, slower
  float sleepLinearSpeed = 0.8f;        // m/s below which a body may fall asleep (Bullet's default)
  float sleepAngularSpeed = 1.0f;       // rad/s below which a body may fall asleep, after 2 s below both
  // Passes for the rows of a joint (0: solverIterations). A falling
  // ragdoll's limbs stretch no more with 5 than with 8 (with 4, a centimetre
  // more), and a heap of fresh kills costs less.
  int jointSolverIterations = 5;
  // Separation (m) up to which two solid colliders count as touching; about
  // Bullet's contact breaking distance, so a touch begins in the step of impact.
  float contactDistance = 0.02f;
};

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(PhysicsConfig config = {});
  ~PhysicsWorld() override;

  // The current engine's physics world, created on first use.
  static PhysicsWorld& Get();

  void BeginFrame() override;
  void FixedStep(float fixedDeltaTime) override;

  const PhysicsConfig& config() const { return config_; }
  PhysicsBackend& backend() { return *backend_; }
  Vector3 gravity() const { return config_.gravity; }
  void SetGravity(const Vector3& g);
  // A collision group no body uses yet (Rigidbody::SetCollisionGroup).
  int NewCollisionGroup() { return nextGroup_++; }
  // Fixed steps taken so far.
  std::int64_t stepCount() const { return steps_; }

  // Component plumbing (called from their OnEnable / OnDisable / setters).
  void Add(Collider* c);
  void Remove(Collider* c);
  void Changed(Collider* c);
  void Add(Rigidbody* b);
  void Remove(Rigidbody* b);
  void Changed(Rigidbody* b);
  void Add(CharacterJoint* j);
  void Remove(CharacterJoint* j);

  // Structure and transforms up to date for a query or a read.
  void SyncForQuery() { backend_->SyncStructure(); }
  void SyncTransforms() { SyncTransforms(0); }

 private:
  void SyncTransforms(float nextStep);
  struct Event {
    ContactKey key;
    bool enter;
    Collision seenByA{}, seenByB{};  // what a's and b's components receive
  };
  void FindContactChanges();
  void Deliver(const Event& e);

  PhysicsConfig config_;
  std::unique_ptr<PhysicsBackend> backend_;
  std::uint64_t nextSerial_ = 1;
  int nextGroup_ = 1;
  std::int64_t steps_ = 0;
  // Sorted touching pairs of the last step, and scratch buffers reused per step.
  std::vector<ContactKey> touching_, current_;
  std::vector<Event> events_;
};

}  // namespace wb
