#pragma once
// The pig: comes from the level's pig timer, wanders between the points
// tagged "PigTargets", sidesteps any zombie or villager that comes within
// 0.9 m, laughs every 2 to 5 s, and pays 10 arrows (or the remote reward) and
// twice that in gold when shot. Neither a balloon nor a kill.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class NavMeshAgent;

struct PiggyConfig {
  float nearRange = 0.9f;     // m: a person this close is dodged
  float arriveWithin = 1;     // m: a wander point this close is reached
  float effectHeight = 0.5f;  // m above the pig: death effect and reward text
};

class Piggy : public Component {
 public:
  PiggyConfig config;

  Vector3 dirVector{0, 0, 0};         // where it heads while dodging
  bool peopleNear = false;
  Ref<GameObject> nearestPeople;
  std::vector<Ref<GameObject>> people;   // every zombie and villager, at its first run
  std::vector<Ref<GameObject>> targets;  // wander points
  Ref<GameObject> target;
  Template deathEffect;
  Template floatingText;
  AudioClipPtr dieClip;
  std::vector<AudioClipPtr> laught;
  int laughtMin = 2, laughtMax = 5;   // s between laughs
  float laughtIndex = 0;              // s since the last laugh
  int repeatRatio = 0;                // s until the next laugh
  Ref<AudioSource> source;
  int arrowAmount = 10;
  Ref<NavMeshAgent> agent;

  // Shot by an arrow.
  void KillPiggy();

  void Start() override;
  void Update() override;

 private:
  void CheckPeople();
  void Laugh();
  void PickTarget();
  bool killed_ = false;
};

}  // namespace wb
