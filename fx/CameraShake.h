#pragma once
// A brief, damped shake of the picture (the dynamite, a house falling). It
// turns only the drawn view (Camera::viewTurn), never the camera's transform,
// so the aim is untouched and the view is exactly back once the shake ends.
// The wobble is a fixed sum of sines of its own clock: the same kicks give
// the same shake on every run.
#include "platform/Component.h"

namespace wb {

class Camera;

struct CameraShakeConfig {
  float maxDegrees = 2.2f;  // turn at full strength
  float decay = 1.6f;       // strength lost per second (1: a full kick lasts 0.6 s)
  float speed = 22;         // wobble rate, radians per second of its clock
};

class CameraShake : public Component {
 public:
  static Ref<CameraShake> instance;
  CameraShakeConfig config;
  Ref<Camera> target;  // the camera on this object when not given

  // Adds strength (0..1, kept at 1 at most); kicks close together add up.
  void Kick(float strength);
  float strength() const { return strength_; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float strength_ = 0;
  float clock_ = 0;
};

}  // namespace wb
