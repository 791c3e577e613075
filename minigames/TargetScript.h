#pragma once
// A turning board of the boards gallery. Its parent turns about the vertical;
// while its back is to the player it may change picture (zombie or not).
// Struck on its face: a zombie pays 10 gold and a point, anything else loses
// the run. Struck on its back: nothing. A fallen board stays down.
#include <array>

#include "common/MiniGameInteraction.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;

class TargetScript : public MiniGameInteraction {
 public:
  bool routineStarted = false;
  bool canRotate = false;
  Vector3 parentRot{0.0f};
  std::array<Ref<GameObject>, 2> aspects;  // 0 the zombie picture, 1 the other
  bool isHit = false;
  bool canSwitch = false;
  float rotateVel = -90;  // degrees per second
  AudioClipPtr upSound, downSound;
  Ref<AudioSource> audioSource;
  bool canbehitted = true;
  bool isZombie = true;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void Switch();

 private:
  Routine DelayTimer();
  // Degrees between the board's forward axis and the way to the camera.
  float AngleToCamera() const;
  Quaternion parentStart_ = Quat::identity;
};

}  // namespace wb
