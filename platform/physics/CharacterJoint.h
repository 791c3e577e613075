#pragma once
// A ball-and-socket joint with twist and swing limits, for ragdoll bones: it
// ties this object's Rigidbody to connectedBody (or to its place in the world
// when there is none). The rest pose is the pose of both objects when the joint
// is first enabled (build the rig in its bind pose); limits are measured from it.
// The joint is in the world while both bodies are.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace wb {

class PhysicsWorld;

struct CharacterJointConfig {
  Vector3 anchor{0.0f};              // joint point, in this object's space
  Vector3 axis{1.0f, 0.0f, 0.0f};    // twist axis, in this object's space
  Vector3 swingAxis{0.0f, 1.0f, 0.0f};
  float twistLimit = 20.0f;          // degrees either way about axis
  float swing1Limit = 45.0f;         // degrees about swingAxis
  float swing2Limit = 45.0f;         // degrees about axis x swingAxis
};

class CharacterJoint : public Component {
 public:
  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  const CharacterJointConfig& config() const { return config_; }
  void SetConfig(const CharacterJointConfig& config);

  // Rest frames (origin and rotation whose X is the twist axis), in the
  // rigid (unscaled) frame of this object and of the connected one (or world).
  Vector3 frameAPosition() const { return frameAPos_; }
  Quaternion frameARotation() const { return frameARot_; }
  Vector3 frameBPosition() const { return frameBPos_; }
  Quaternion frameBRotation() const { return frameBRot_; }
  bool hasRestPose() const { return hasRest_; }

  void OnEnable() override;
  void OnDisable() override;

  void* backendData = nullptr;  // backend bookkeeping

 private:
  void CaptureRestPose();
  void Rebuild();

  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody> connectedBody_;
  CharacterJointConfig config_;
  Vector3 frameAPos_{0.0f}, frameBPos_{0.0f};
  Quaternion frameARot_{1, 0, 0, 0}, frameBRot_{1, 0, 0, 0};
  bool hasRest_ = false;
};

}  // namespace wb
