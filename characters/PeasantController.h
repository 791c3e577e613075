#pragma once
// A villager: a free peasant runs for the nearest house, dodging zombies that
// come close, and is rescued at its door; a maid waits inside her guarded
// house until her group frees her, then runs the same way. Three blows, an
// arrow, a blast or the bull kill it; a dead maid costs the level a star.
// Also the celebrating walkers of the win parade (`celebration`).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
class LevelLink;
class MeshRenderer;
class NavMeshAgent;
class ZombieController;

struct PeasantConfig {
  float speed = 1.5f;           // units per second while running
  float timeToDispawn = 300;    // frame steps after death before it is switched off at the latest
  float nearRange = 2;          // a live zombie this close is fled from
  float watchRange = 4;         // the zombie to flee from is the nearest this close
  float rescueRange = 0.6f;     // this close to its house it is safe
  float deathSwitchOff = 0.6f;  // seconds from death to switched off
};

class PeasantController : public Component {
 public:
  PeasantConfig config;

  // --- scene ---
  bool isFree = false;
  Ref<GameObject> canvas;                 // hearts over its head
  std::vector<Ref<GameObject>> hearts;    // the three heart icons
  std::vector<std::string> dance{"Dance"};
  std::vector<std::string> celebAnim{"Celeb"};
  AudioClipPtr reachDoor, getHit;
  Template starEffect, shine, peasantParticles, minimapMarker, halo;
  // What the player sees and hears when their own arrow strikes this villager.
  Template friendlyHit;
  Ref<GameObject> hips, root, haloPos, maidStar;
  bool showHalo = false;
  Ref<MeshRenderer> meshHolder;           // the body, tinted by its look
  std::vector<Color> aspects{{0.6f, 0.45f, 0.3f, 1}};
  Color maid{0.85f, 0.25f, 0.35f, 1};

  // --- state ---
  Ref<NavMeshAgent> agent;
  Ref<Animator> anim;
  Ref<AudioSource> source;
  Ref<GameObject> player;
  std::vector<Ref<GameObject>> homes;
  Ref<GameObject> target;                 // the nearest house, chosen once
  Vector3 actualTarget{0.0f};             // the last flight point away from a zombie
  int health = 3;
  float deadIndex = 0;
  bool isAstarPeasant = false;            // a maid held in a house
  bool deadOnce = false;
  bool dead = false;
  bool celebration = false;
  std::string celebString;
  Vector3 celebTarget{0.0f};
  int danceindex = 0;
  bool isMaid = false;
  bool safe = false;
  bool bull = false;
  bool haveReachDoor = false;
  bool zombieNear = false;
  Ref<GameObject> nearestZombie;
  std::vector<Ref<GameObject>> zombies;

  void GetDamage() { health -= 1; }
  // The player's arrow struck this villager (before the strike kills it):
  // `friendlyHit` appears over it once and plays its sound (unless muted).
  void HitByArrow();
  void SetDestination(const Vector3& t);
  void ChangeMesh();
  // Where it was last sent (a house, a flight point or a parade point).
  const Vector3& destination() const { return destination_; }

  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  bool friendlyHitShown_ = false;
  void TakeZombies(LevelLink* level);
  void Run(LevelLink* level);
  void FindNearZombie();
  void Rescue(LevelLink* level);
  void DeathSteps(LevelLink* level);
  void FinishDeath();
  void GoTo(const Vector3& point);
  void ShowHearts();

  std::vector<Ref<ZombieController>> zombieControllers_;
  Vector3 destination_{0.0f};
  bool celebPlayed_ = false;
};

}  // namespace wb
