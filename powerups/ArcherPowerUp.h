#pragma once
// One allied archer of the level's row (tag "TheArchers"). Hidden until the
// archers power-up: then a light column, an explosion, and it stands up
// (1.2 s with the default step), turns toward the nearest living zombie and
// shoots physical arrows (ArrowPower) whose speed grows with the distance, so
// every arrow takes the same time to arrive. It explodes away when its time
// is up or the level is won, and waits, switched off, for the next use.
//
// Its animator provides the bool "target" and calls Recharge (nock) and
// Shoot (release) while it is set.
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;

class ArcherPowerUp : public Component {
 public:
  enum class State { Entry = 0, Shoot = 1, Exit = 2 };

  Ref<GameObject> arrowHolder;  // where a new arrow sits in the hand (its parent)
  Template arrow;               // a physical body carrying ArrowPower
  float arrowVelocity = 14;     // launch strength: velocity = arrowVelocity / 10
  AudioClipPtr shoot, aim;
  Ref<GameObject> body;         // the visible archer
  Ref<GameObject> expPos, columnpos;
  Template explosion, column;
  float timeToShow = 0.3f;      // s, one step of the entry sequence
  Ref<GameObject> actualArrow;  // the arrow in hand
  Ref<GameObject> target;       // the zombie aimed at
  std::vector<Ref<GameObject>> targets;  // the level's zombies, taken at the first aim
  float velocity = 0;
  Ref<Animator> anim;
  bool start = false;           // it has a target: the aim-and-shoot loop runs
  Ref<AudioSource> source;
  float timeLife = 15;          // s left; set by Init
  State state = State::Entry;
  bool firstTime = true;        // the activation at scene load is ignored

  void Init(float time);
  void AnotherINvoke();
  void Explote();
  void ActivateGame();
  void ArcherEvent();
  void Recharge();
  void Shoot();
  GameObject* _Instantiate(const Template& t, GameObject* at);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Alive(const GameObject* zombie) const;
  void Turn();
};

}  // namespace wb
