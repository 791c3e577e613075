#pragma once
// A zombie of the basket court: grows in, stands, and is flung up and away
// by an arrow (spinning, as the push lands at the hit point); scores once.
#include "common/MiniGameInteraction.h"
#include "minigames/FallenOrFlying.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Rigidbody;

class ZombieBasket : public MiniGameInteraction {
 public:
  AudioClipPtr growl;
  bool scoreOnce = true;  // not yet scored
  Ref<AudioSource> source;
  Ref<Rigidbody> body;
  FallenOrFlying pose;

  static constexpr float kFullScale = 1.28f;

  bool inAir() const { return pose.inAir; }

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
