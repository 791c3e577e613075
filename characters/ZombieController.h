#pragma once
// One zombie of an archery level. This first form holds what arrows and
// blasts need: the death flags, the gold an arrow kill pays, and the death
// itself (limp body, gold and count into the level, switched off shortly
// after). Walking, attacking and the rest of its life build on it.
#include "platform/Component.h"

namespace wb {

class LevelManager;

class ZombieController : public Component {
 public:
  bool dead = false;   // set by whoever kills it
  bool bull = false;   // killed by a blast or the bull: the body flies
  bool deadOnce = false;
  int goldReward = 10;
  float timeToDispawn = 300;  // frame steps after death before it is switched off at the latest
  float deadIndex = 0;

  // An arrow is about to kill it: the reward grows by a tenth of its distance
  // from the camera (to the nearest whole number), doubled for a headshot.
  void Dead(bool headshot);
  // The delayed end of its death: animated again, switched off.
  void DeactivateRagdoll();

  void Update() override;

 private:
  void Die();
};

}  // namespace wb
