#pragma once
// A zombie standing like a pin: a real body the arrow bowls over. Down for
// 3 s it is removed for a gold and a pin off the manager; standing up again
// in time keeps it.
#include <vector>

#include "common/MiniGameInteraction.h"
#include "minigames/FallenOrFlying.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Rigidbody;

class ZombieBowling : public MiniGameInteraction {
 public:
  Template disappear;
  std::vector<Ref<GameObject>> aspects;  // one is shown
  AudioClipPtr growl;
  Ref<AudioSource> source;
  Ref<Rigidbody> body;
  FallenOrFlying pose;

  static constexpr float kPush = 60;
  static constexpr float kDownTime = 3;

  bool inAir() const { return pose.inAir; }

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;

 private:
  Routine Disapear();
  RoutineId disappearing_ = 0;
};

}  // namespace wb
