#pragma once
// The ninja ally: made by the power-up manager at the level's ninja spot, it
// picks a random living zombie, waits `attackRate`, leaps at it and cuts it
// down with a sword stroke, then picks the next. When its life is over or the
// level is won it backflips and vanishes. A target killed by another hand in
// mid-leap still takes the stroke; only then is the next one chosen.
//
// Its animator (on the figure, a child) provides "1hsword" (events SwingSword,
// KillEnemie) and "BackFlip" (event DisAppear at its end).
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;

class NinjaPowerUp : public Component {
 public:
  bool canStart = false;   // set by the power-up manager; nothing happens before it
  float lifeTime = 10;     // s left; the manager sets the power-up's timeLife
  float attackRate = 1;    // s between choosing a target and leaping at it
  float speed = 10;        // factor of the leap's interpolation, per second
  float attackIndex = 0;   // s since the current target was chosen
  Template smoke;          // puff on arrival, at each stroke and when leaving
  bool isAttacking = false;
  Ref<Animator> anim;
  Ref<AudioSource> source;
  AudioClipPtr attack, jump, disapear, enter;
  std::vector<Ref<GameObject>> targets;  // the level's zombies, reshuffled at each choice
  std::vector<Ref<GameObject>> zombies;  // the level's zombie list once it is not empty
  Ref<GameObject> target;
  bool playOnce = false;      // the arrival has been played
  bool disapearOnce = true;   // the leaving sound is still due
  bool whoosh = true;         // the leap sound is due

  void Init(float _lifeTime);
  void SwingSword();
  void KillEnemie();
  void DisAppear();
  void PlaySound(const AudioClipPtr& clip);

  void Start() override;
  void Update() override;

 private:
  void ChooseTarget();
  void Leap();
  void Leave();
  void Smoke();
  void Play(const char* state);
  bool leaving_ = false;
};

}  // namespace wb
