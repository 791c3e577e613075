#pragma once
// The bull: grazes at its place until an arrow hits it, then for 10 s charges
// the nearest zombie or free villager (never one still in a house), knocks
// each one it reaches dead, and runs back to graze. A hit while angry changes
// nothing; one while running back angers it again for a fresh 10 s.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class NavMeshAgent;

struct BullConfig {
  float beyond = 0.25f;       // m past the victim it aims for
  float runAbove = 5;         // m: farther, it runs at `speed`
  float strikeWithin = 2.2f;  // m: closer, it strikes; between, it charges at speed + 2
  float homeWithin = 0.5f;    // m from its place counts as back
  float chargeBonus = 2;      // m/s added while charging
  float lift = 30, push = 10; // the knock: lift x up - push x forward
};

class BullController : public Component {
 public:
  enum class States { pasive = 0, agresive = 1, backToPos = 2 };

  BullConfig config;
  std::vector<AudioClipPtr> walk;
  AudioClipPtr moowling;
  States state = States::pasive;
  float speed = 2;
  float timeBeingAgressive = 10;  // s
  float timeIndex = 0;
  Vector3 startPos{0, 0, 0};
  std::vector<Ref<GameObject>> people;  // every zombie and villager
  Ref<GameObject> target;
  Ref<NavMeshAgent> agent;
  Ref<Animator> anim;
  Ref<AudioSource> source;

  void ArrowHit();
  void WalkSound1() { WalkSound(); }
  void WalkSound2() { WalkSound(); }
  void WalkSound3() { WalkSound(); }
  void WalkSound4() { WalkSound(); }

  void Start() override;
  void Update() override;

 private:
  void Agresive();
  void Search();
  void Strike(GameObject& victim);
  void WalkSound();
  void PlayState(const char* name);
  bool IsVictim(GameObject& p) const;
  const char* playing_ = nullptr;
};

}  // namespace wb
