#pragma once
// The cannon minigame's cannon: loads a zombie, fires it `reloadTime` seconds
// later along its barrel (minus its up axis) with a lift of a quarter of the
// force, and half a second after the shot loads the next. It rests while the
// run is paused or over.
#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class CannonZombie;

class CannonLevel : public Component {
 public:
  float reloadTime = 3;  // s from loading to the shot
  float reloadIndex = 0;
  Ref<CannonZombie> go;  // the loaded zombie
  Template zombie;       // carries a CannonZombie
  Ref<GameObject> zombieInit;  // where and how a zombie is loaded
  float cannonForce = 40;     // m/s along the barrel
  Template particleSys;       // the muzzle flash
  Ref<GameObject> particlePos;
  AudioClipPtr clip;
  bool exploteOnce = true;  // the loaded zombie is not fired yet

  static constexpr float kNextLoad = 0.5f;  // s after the shot

  // The velocity a shot gives: along the barrel, plus a quarter of the force up.
  Vector3 LaunchVelocity() const;

  void Update() override;
};

}  // namespace wb
