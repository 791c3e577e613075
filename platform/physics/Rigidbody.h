#pragma once
// A body moved by the physics step. Dynamic bodies drive their transform (it is
// written after each step); kinematic bodies follow their transform, or the
// target given to MovePosition / MoveRotation, and push dynamic ones. Moving
// the transform of a dynamic body by hand teleports it at the next sync.
//
// Its shape is every enabled, non-trigger collider whose nearest body is this
// one; a body without such a collider stays out of the world (it costs
// nothing), and so do its joints. Switching the component or its object off
// takes the body and its colliders out of the world.
#include "platform/Component.h"
#include "platform/physics/PhysicsTypes.h"

namespace wb {

class PhysicsWorld;
struct PhysicsBodyProxy;

class Rigidbody : public Component {
 public:
  // Velocity of the centre of mass in m/s, world space. Setting it wakes the body.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Angular velocity in radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);

  float mass() const { return mass_; }
  void SetMass(float kg);  // clamped to >= 0.0001
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool gravity);
  // Loss of speed per second: v *= exp(-drag * dt).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  // Bodies sharing a non-zero group never collide with each other (the bones
  // of one ragdoll); see PhysicsWorld::NewCollisionGroup.
  int collisionGroup() const { return collisionGroup_; }
  void SetCollisionGroup(int group);
  // Scales the world's sleep speeds for this body: above 1 it falls asleep
  // sooner after it nearly stops (limp bones that only rock).
  float sleepScale() const { return sleepScale_; }
  void SetSleepScale(float scale);
  // Seconds a body must stay below its sleep speeds before it falls asleep
  // (the world's delay, 2 s, when 0). Shorter for bodies that only settle.
  float sleepDelay() const { return sleepDelay_; }
  void SetSleepDelay(float seconds);
  // Swept collision against static geometry for fast small bodies.
  bool continuousDetection() const { return continuous_; }
  void SetContinuousDetection(bool on);

  // Dynamic bodies only; kinematic bodies and bodies never placed ignore them.
  // Torque in N*m; its Impulse and VelocityChange forms in N*m*s and rad/s.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // Force at a world point: also turns the body about its centre.
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);

  // Kinematic bodies go there during the next step (the transform follows
  // after it); dynamic bodies are placed there at the next sync.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  // The object's world pose (its origin; the centre of mass is at the shape's
  // centre for a one-collider body, at the origin otherwise).
  Vector3 position() const;
  Quaternion rotation() const;

  void OnEnable() override;
  void OnDisable() override;

  // Backend bookkeeping.
  PhysicsBodyProxy* proxy() const { return proxy_; }
  void SetProxy(PhysicsBodyProxy* proxy) { proxy_ = proxy; }
  bool inWorld() const { return world_ != nullptr; }
  // Pending MovePosition / MoveRotation, consumed by the backend.
  bool hasMoveTarget() const { return hasMovePosition_ || hasMoveRotation_; }
  bool TakeMoveTarget(Vector3& position, Quaternion& rotation);

 private:
  void Changed();

  PhysicsWorld* world_ = nullptr;
  PhysicsBodyProxy* proxy_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  bool continuous_ = false;
  int collisionGroup_ = 0;
  float sleepScale_ = 1.0f;
  float sleepDelay_ = 0.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  // Kept while the body is out of the world and handed over when it enters.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
  Vector3 movePosition_{0.0f};
  Quaternion moveRotation_{1, 0, 0, 0};
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
};

}  // namespace wb
