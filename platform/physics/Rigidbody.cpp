/*
 * Holds the settings of one physics body and passes them to the simulation. Setters store the
 * value first, so it can be given at any time; mass, drag, sleep and similar settings then report
 * through Changed, while velocities, forces and sleep calls go straight to the backend, if it has
 * the body placed. Being registered (world_ set, from OnEnable to OnDisable) and being placed in
 * the backend are separate states, and most methods depend on which one holds.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace wb {

namespace {
// A registered body may still have no place in the simulation, for example without a collider, so
// a non-null world_ is not enough for backend calls about motion.
bool Live(PhysicsWorld* w, const Rigidbody* b) { return w && w->backend().BodyInWorld(b); }
}  // namespace

// Out of the simulation this returns the value last given to SetVelocity, since nothing else
// writes velocity_.
Vector3 Rigidbody::velocity() const { return Live(world_, this) ? world_->backend().Velocity(this) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  velocity_ = v;
  if (Live(world_, this)) world_->backend().SetVelocity(this, v);
}

Vector3 Rigidbody::angularVelocity() const {
  return Live(world_, this) ? world_->backend().AngularVelocity(this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (Live(world_, this)) world_->backend().SetAngularVelocity(this, radiansPerSecond);
}

void Rigidbody::SetMass(float kg) {
  // The floor keeps mass above zero: SetMass(0) stores 0.0001.
  mass_ = std::max(kg, 0.0001f);
  Changed();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  Changed();
}

void Rigidbody::SetUseGravity(bool gravity) {
  if (gravity == useGravity_) return;
  useGravity_ = gravity;
  Changed();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Changed();
}

void Rigidbody::SetSleepScale(float scale) {
  scale = std::max(scale, 0.0f);
  // Compared after the clamp, so a negative scale on a body already at 0 counts as no change.
  if (scale == sleepScale_) return;
  sleepScale_ = scale;
  Changed();
}

void Rigidbody::SetSleepDelay(float seconds) {
  seconds = std::max(seconds, 0.0f);
  if (seconds == sleepDelay_) return;
  sleepDelay_ = seconds;
  Changed();
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  Changed();
}

void Rigidbody::SetCollisionGroup(int group) {
  if (group == collisionGroup_) return;
  collisionGroup_ = group;
  Changed();
}

void Rigidbody::SetContinuousDetection(bool on) {
  continuous_ = on;
  Changed();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // A force on a body that is not placed is dropped, not queued, unlike a move target, which is
  // stored until taken.
  if (Live(world_, this)) world_->backend().ApplyForce(this, force, nullptr, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (Live(world_, this)) world_->backend().ApplyTorque(this, torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
  if (Live(world_, this)) world_->backend().ApplyForce(this, force, &worldPoint, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
  movePosition_ = position;
  hasMovePosition_ = true;
  // Needs registration but not placement, because the target waits in the fields.
  if (world_) world_->backend().BodyTargeted(this);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
  moveRotation_ = rotation;
  hasMoveRotation_ = true;
  if (world_) world_->backend().BodyTargeted(this);
}

bool Rigidbody::TakeMoveTarget(Vector3& position, Quaternion& rotation) {
  if (!hasMoveTarget()) return false;
  // Writes just the halves that were set, so the caller must fill both arguments beforehand, for
  // instance with the current pose. Taking the target clears both flags, and a second call returns
  // false.
  if (hasMovePosition_) position = movePosition_;
  if (hasMoveRotation_) rotation = moveRotation_;
  hasMovePosition_ = hasMoveRotation_ = false;
  return true;
}

bool Rigidbody::IsSleeping() const { return Live(world_, this) && world_->backend().IsSleeping(this); }

void Rigidbody::WakeUp() {
  if (Live(world_, this)) world_->backend().WakeUp(this);
}

void Rigidbody::Sleep() {
  if (Live(world_, this)) world_->backend().Sleep(this);
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::OnEnable() {
  world_ = &PhysicsWorld::Get();
  world_->Add(this);
}

void Rigidbody::OnDisable() {
  // Remove must come before the pointer is cleared; afterwards setters merely store their values.
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

void Rigidbody::Changed() {
  if (world_) world_->Changed(this);
}

}  // namespace wb
