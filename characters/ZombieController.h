#pragma once
// One zombie of an archery level. Released from the level's pool, it walks the
// navigation mesh to a slot in front of the front obstacle of a zombie
// objective and batters it; once the main door has fallen it goes for the
// princess; under the gravity power-up it floats, spins and drops back.
// Anything kills it by setting `dead`: it pays its gold, may drop balloons,
// falls as a ragdoll and is switched off shortly after.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class LevelLink;
class NavMeshAgent;
class Obstacle;
class PeasantController;
class ZombieObjective;

class ZombieController : public Component {
 public:
  // --- set on the template ---
  float vel = 1;               // upper bound of the walking animation speed
  float walkSpeed = 1.6f;      // units per second at animation speed 1
  float timeToDispawn = 300;   // frame steps after death before it is switched off at the latest
  float attackRange = 1;
  int goldReward = 10;
  int damage = 10;
  float gravityTime = 10;      // seconds afloat when the profile has no gravity entry
  Template goldText, balloon, hitEffect, landingEffect, minimapMarker, puff;
  Ref<GameObject> meshHolder;  // renderers tinted with one of `aspects`
  std::vector<Color> aspects;
  Ref<GameObject> bodyHolder;   // the visible body, turned apart from the agent
  Ref<GameObject> head, foot, hand, root, checker;
  std::vector<AudioClipPtr> OnHit, walking;
  AudioClipPtr fall;

  // --- state ---
  Ref<Obstacle> obstacle;      // the barrier it works on
  Ref<GameObject> target;       // a slot point, a villager, the princess or the dancer
  int destinationIndex = 0;
  float defVel = 1;
  Ref<NavMeshAgent> agent;
  Ref<Animator> anim;
  Ref<AudioSource> source;
  bool dead = false;           // set by whoever kills it
  bool doorIsBroken = false;   // set by the level when the main door fell
  bool isADoorZombie = false;  // set by the level: doors only, never villagers
  bool haveBallon = false;     // set by the level
  bool theBeauty = false;      // the dancer power-up is running
  bool bull = false;           // killed by a blast or the bull: the puff follows the body
  Ref<GameObject> princes;
  std::vector<Ref<PeasantController>> posiblesTargets;  // every villager when it first ran
  float walk = 1;
  int rotateVel = 0;
  float yforce = 1;
  bool deadOnce = false;
  Vector3 savedVel{0.0f};
  float savedY = 0;
  bool savedOnces = true;
  bool humanTarget = false;
  Ref<GameObject> hTarget;      // the villager being chased
  bool isHitting = false;
  bool doorJustBroken = false;
  Vector3 LastPos{0.0f};
  bool isFloating = false;
  float timeIndex = 0;
  float deadIndex = 0;

  // An arrow is about to kill it: the reward grows by a tenth of its distance
  // from the camera (to the nearest whole number), doubled for a headshot.
  void Dead(bool headshot);
  void ResetGravity();                  // start floating
  void NextObjective(Obstacle* next);   // the first free slot of `next`
  void ObstacleBroken();                // a new objective at random
  void Hit();
  void HandHit();
  void HeadHit();
  void FootHit();
  void WalkSound();
  void SaveYValue();
  void DeactivateRagdoll();  // the delayed end of its death

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Die();
  void Float();
  void Walk();
  bool ChooseTarget();  // false: the step ends here
  void TargetIsAPoint();
  void Face(const Vector3& point);
  bool TargetInObjective() const;
  void HitEffectAt(GameObject* bone);
  float DistanceTo(const GameObject* other) const;
  float GravityDuration() const;
  void ScanPeasants();  // free villagers within reach draw it off
  ZombieObjective* ObjectiveOfTarget() const;  // the group its slot point belongs to, if any
  PeasantController* Chased();                 // the villager component of hTarget

  Ref<GameObject> beauty_;
  // Looked up again only when the target or the chased villager changes.
  mutable Ref<GameObject> objectiveOf_;
  mutable Ref<ZombieObjective> objective_;
  Ref<GameObject> chasedOf_;
  Ref<PeasantController> chased_;
};

}  // namespace wb
