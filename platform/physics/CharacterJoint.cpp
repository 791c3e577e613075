/*
 * Turns the anchor and axes into two matching frames, one per side of the joint. They are captured
 * from the current poses and kept across disabling, so enabling again restores the old rest pose.
 * A new configuration or connected body discards them.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace wb {

namespace {
// Rotation whose X is `axis` and whose Y is `swing` made perpendicular to it.
Quaternion Basis(const Vector3& axis, const Vector3& swing) {
  Vector3 x = Vec3::Normalize(axis);
  if (Vec3::SqrMagnitude(x) < 0.5f) x = Vec3::right;
  Vector3 y = Vec3::Normalize(swing - x * Vec3::Dot(swing, x));
  // A swing axis parallel to x leaves nothing after the projection, so y comes from a helper axis:
  // x = (0,1,0) picks right and gives y = (0,0,1).
  if (Vec3::SqrMagnitude(y) < 0.5f) y = Vec3::Normalize(Vec3::Cross(std::abs(x.y) < 0.9f ? Vec3::up : Vec3::right, x));
  Vector3 z = Vec3::Cross(x, y);
  return glm::quat_cast(glm::mat3(x, y, z));
}
}  // namespace

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_.reset(body);
  hasRest_ = false;
  Rebuild();
}

void CharacterJoint::SetConfig(const CharacterJointConfig& config) {
  config_ = config;
  hasRest_ = false;
  Rebuild();
}

void CharacterJoint::CaptureRestPose() {
  const Transform* a = transform();
  Quaternion qa = a->rotation();
  Vector3 anchorWorld = a->TransformPoint(config_.anchor);
  // Undoing the rotation alone keeps scale in the offset: anchor (1,0,0) under scale 2 becomes
  // (2,0,0).
  frameAPos_ = glm::inverse(qa) * (anchorWorld - a->position());
  frameARot_ = Basis(config_.axis, config_.swingAxis);
  Quaternion frameWorld = qa * frameARot_;
  if (Rigidbody* b = connectedBody_.get()) {
    Quaternion qb = b->transform()->rotation();
    frameBPos_ = glm::inverse(qb) * (anchorWorld - b->transform()->position());
    frameBRot_ = glm::normalize(glm::inverse(qb) * frameWorld);
  } else {
    frameBPos_ = anchorWorld;
    frameBRot_ = frameWorld;
  }
  hasRest_ = true;
}

void CharacterJoint::Rebuild() {
  // While disabled, the cleared hasRest_ defers the capture to OnEnable.
  if (!world_) return;
  world_->Remove(this);
  CaptureRestPose();
  world_->Add(this);
}

void CharacterJoint::OnEnable() {
  world_ = &PhysicsWorld::Get();
  if (!hasRest_) CaptureRestPose();
  world_->Add(this);
}

void CharacterJoint::OnDisable() {
  if (world_) world_->Remove(this);
  world_ = nullptr;
}

}  // namespace wb
