#pragma once
// The seam between PhysicsWorld and the library that simulates (Bullet, in
// platform/backend/bullet). Only our own types cross it. The backend keeps a
// record per registered collider, body and joint, places them in its world at
// the next SyncStructure, and never calls game code.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace wb {

class WorkerPool;

class CharacterJoint;
class Collision;
struct PhysicsConfig;

struct QueryFilter {
  int layerMask = Layers::DefaultRaycast;
  QueryTriggers triggers = QueryTriggers::Collide;
};

// Two colliders that touch (or overlap, for a trigger) after a step.
// a->serial() < b->serial(); `manifold` is backend data valid until the next step.
struct ContactKey {
  Collider* a = nullptr;
  Collider* b = nullptr;
  int manifold = -1;
  bool trigger = false;
  bool operator<(const ContactKey& o) const {
    return a != o.a ? SerialOf(a) < SerialOf(o.a) : SerialOf(b) < SerialOf(o.b);
  }
  bool SamePair(const ContactKey& o) const { return a == o.a && b == o.b; }
  static std::uint64_t SerialOf(const Collider* c);
};

class PhysicsBackend {
 public:
  virtual ~PhysicsBackend() = default;

  // --- Registration (PhysicsWorld calls these from component callbacks) ---
  virtual void AddCollider(Collider* c) = 0;
  virtual void RemoveCollider(Collider* c) = 0;  // drops every pointer to c at once
  virtual void ColliderChanged(Collider* c) = 0;  // shape fields or trigger flag
  virtual void AddBody(Rigidbody* b) = 0;
  virtual void RemoveBody(Rigidbody* b) = 0;
  virtual void BodyChanged(Rigidbody* b) = 0;  // kinematic, mass, gravity, drag, constraints
  virtual void BodyTargeted(Rigidbody* b) = 0;  // MovePosition / MoveRotation asked
  virtual void AddJoint(CharacterJoint* j) = 0;
  virtual void RemoveJoint(CharacterJoint* j) = 0;
  virtual void SetGravity(const Vector3& g) = 0;

  // --- Stepping ---
  // Places what was added or changed since the last call; cheap when nothing was.
  virtual void SyncStructure() = 0;
  // Static colliders and kinematic bodies take their transforms' poses;
  // dynamic bodies whose transform was moved by hand are teleported.
  // `nextStep`: the length of the Step that follows at once, 0 for none.
  virtual void SyncTransforms(float nextStep) = 0;
  // Threads SyncTransforms may spread its work over (null: the caller's only).
  virtual void SetWorkers(WorkerPool* /*workers*/) {}
  // One fixed step, then the poses of moving dynamic bodies written to their transforms.
  virtual void Step(float dt) = 0;
  virtual void CollectTouching(std::vector<ContactKey>& out) = 0;
  // Contact data of a pair found by the last CollectTouching, seen from each side.
  virtual void FillCollision(const ContactKey& key, Collision& seenByA, Collision& seenByB) = 0;

  // --- Bodies ---
  // Whether the backend holds the body's motion state (it has been placed
  // once); the component keeps its own values until then.
  virtual bool BodyInWorld(const Rigidbody* b) const = 0;
  virtual Vector3 Velocity(const Rigidbody* b) const = 0;
  virtual void SetVelocity(Rigidbody* b, const Vector3& v) = 0;
  virtual Vector3 AngularVelocity(const Rigidbody* b) const = 0;  // radians per second
  virtual void SetAngularVelocity(Rigidbody* b, const Vector3& radiansPerSecond) = 0;
  virtual void ApplyForce(Rigidbody* b, const Vector3& force, const Vector3* worldPoint, ForceMode mode) = 0;
  virtual void ApplyTorque(Rigidbody* b, const Vector3& torque, ForceMode mode) = 0;
  virtual bool IsSleeping(const Rigidbody* b) const = 0;
  virtual void WakeUp(Rigidbody* b) = 0;
  virtual void Sleep(Rigidbody* b) = 0;

  // --- Queries (directions are unit length; distances finite) ---
  virtual bool Raycast(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
                       RaycastHit& hit) = 0;
  virtual void RaycastAll(const Vector3& origin, const Vector3& dir, float maxDistance, const QueryFilter& f,
                          std::vector<RaycastHit>& out) = 0;
  virtual bool SweepCapsule(const Vector3& p1, const Vector3& p2, float radius, const Vector3& dir,
                            float maxDistance, const QueryFilter& f, RaycastHit& hit) = 0;
  virtual void OverlapSphere(const Vector3& center, float radius, const QueryFilter& f,
                             std::vector<Collider*>& out) = 0;
  virtual void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                          const QueryFilter& f, std::vector<Collider*>& out) = 0;

  // --- Diagnostics ---
  virtual int objectsInWorld() const = 0;
  // Bodies (re)built and solo colliders re-placed for a new scale, since the
  // backend was made. Flat across frames in a scene where nothing changes.
  virtual std::int64_t rebuildCount() const = 0;
};

// The Bullet backend (platform/backend/bullet). Bullet runs headless as it is,
// so headless runs use it too.
std::unique_ptr<PhysicsBackend> CreateBulletPhysicsBackend(const PhysicsConfig& config);

}  // namespace wb
