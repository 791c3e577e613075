#pragma once
// One character of the zombie-conversion minigame, on the navigation mesh.
// A human wanders between the manager's points; a zombie runs down a human
// drawn at random and slaps it, and a second later the human is a zombie too
// (never back). An arrow kills either: a zombie for gold (a quarter of the
// humans left), a human at a loss. Everyone stands before the release, while
// the run is paused and once it is over.
#include "common/MiniGameInteraction.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class NavMeshAgent;

class MinigameZombieConversion : public MiniGameInteraction {
 public:
  Ref<NavMeshAgent> agent;
  bool isZombie = false;
  Ref<GameObject> aspects[2];  // 0 the human look, 1 the zombie look
  Ref<Animator> animator;
  Template conversionEffect;
  Template zombieDeathEffect;
  AudioClipPtr screamHuman, screamZombie;
  Ref<AudioSource> source;
  // A zombie's prey, or a human's destination.
  Ref<MinigameZombieConversion> prey;
  Vector3 target{0.0f};
  bool hasTarget = false;
  bool canAttack = true;

  static constexpr float kZombieSpeed = 3.5f, kHumanSpeed = 3;  // m/s
  static constexpr float kSlapReach = 1;  // m
  static constexpr float kArrive = 2;     // m: a human this near picks another point

  void Start() override;
  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void ZombieSearchTarget();
  void HumanSearchTarget();
  void Hit();
  void GetHitted();

 private:
  void ShowLook();
  bool zombieShown_ = false;
};

}  // namespace wb
