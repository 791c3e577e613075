#pragma once
// What the characters and the bow share with the archery level they live in:
// its counters, its end and pause flags, its zombie lists and the few calls
// they make into it. The level controller is one (it derives from this) and
// points ArcheryLinks::level here while it lives, so these folders never
// include the level's own headers; a null link means "not in a level".
#include <vector>

#include "platform/Object.h"

namespace wb {

class AudioSource;
class GameObject;
class Obstacle;
class PeasantController;
class ShootArrow;
class ZombieObjective;

class LevelLink {
 public:
  virtual ~LevelLink() = default;

  // --- counters ---
  int zombieAmount = 100;         // size of the zombie pool
  int zombieDead = 0;
  int goldAmount = 0;             // gold earned in this level
  int ballons = 0;
  int headShot = 0;
  int civilians = 0;
  int Stars = 5;
  bool arrowHited = false;        // the princess fell to the player's own arrow
  int pigReward = 0;              // the remote pig reward; 0: the pig's own

  // --- state ---
  bool win = false, lose = false;
  bool wCanvas = false;           // an end window is up
  bool pause = false;
  bool windowUp = false;          // a level window is open: the pointer and the clicks are its
  bool muteSound = false;

  // --- what lives in the level ---
  Ref<Obstacle> door;             // the main door; its fall starts the final phase
  std::vector<Ref<ZombieObjective>> objective;
  std::vector<Ref<GameObject>> zombiePool;
  // Every zombie of the level (pool and placed ones), active or not.
  std::vector<Ref<GameObject>> totalZombies;
  std::vector<Ref<PeasantController>> peasants;  // every villager found at set-up
  Ref<AudioSource> source;        // the level's own sound player
  Ref<ShootArrow> bow;            // the player's bow
  Ref<AudioSource> musicSouurce, musicTension;
  // The gravity power-up's music, set by the power-up manager; the level pauses it too.
  Ref<AudioSource> gravityMusic;
  Ref<GameObject> windowHolder;   // parent of every window; its Animator pops it up
  std::vector<Ref<GameObject>> windows;  // the last is on top

  // --- calls into the level ---
  virtual void ZombieDead() = 0;
  virtual void BallonBroken(int amount) = 0;
  virtual void SetAmmo(int amount) = 0;
  virtual void HeadShotAnimation() = 0;
  virtual void SavedAnimation() = 0;
  virtual void PrincesDead() = 0;
  // A kill (or, with true, a popped balloon: it keeps a streak without adding to it).
  virtual void StreakKill(bool ballon) = 0;
  // The pig was shot: the next one comes after the level's pig delay.
  virtual void PigKilled() = 0;
  // The level's window stack (the power-up window and the shop above it).
  virtual void OpenWindow(GameObject* go) = 0;
  virtual void CloseWindow(GameObject* go = nullptr) = 0;
  virtual void SaveButton(GameObject* button) = 0;
  // Music while a window pauses: fade one step, silence, resume.
  virtual void _PauseMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
};

}  // namespace wb
