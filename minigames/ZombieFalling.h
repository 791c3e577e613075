#pragma once
// A zombie of the falling gallery: it falls under physics, and each strike
// bounces it up again (1 gold to the run and 1 to the profile at once). One
// that falls below the water line lowers the score, unless the run is won.
#include "common/MiniGameInteraction.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Rigidbody;

class ZombieFalling : public MiniGameInteraction {
 public:
  float minY = 1, maxY = 1.5f;  // range of the upward kick (times 10)
  float maxVelocity = 12;
  Template splash;
  Ref<Rigidbody> body;
  AudioClipPtr clip, water, zombieWilling;
  bool isDead = false;
  bool disableOnce = true;

  static constexpr float kWaterLine = -6;

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
