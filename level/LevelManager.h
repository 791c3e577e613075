#pragma once
// The controller of one archery level. This first form holds what the bow and
// the arrows use: the counters an arrow changes, the zombie and villager
// lists a blast walks, and the flags that stop the bow and the camera. The
// level's schedule, display and win sequence build on it.
#include <vector>

#include "platform/Component.h"

namespace wb {

class Animator;
class AudioSource;
class PeasantController;
class ShootArrow;

class LevelManager : public Component {
 public:
  static Ref<LevelManager> instance;

  int zombieAmount = 100;  // size of the zombie pool
  // Every zombie of the level (pool and placed ones), active or not.
  std::vector<Ref<GameObject>> totalZombies;
  std::vector<Ref<PeasantController>> peasants;  // every villager found at set-up

  int zombieDead = 0;
  int goldAmount = 0;  // gold earned and not yet moved into the profile
  int headShot = 0;
  bool arrowHited = false;  // the princess fell to the player's own arrow
  bool wCanvas = false;     // an end window is up
  bool pause = false;
  bool muteSound = false;

  Ref<Animator> hsObject;  // the headshot icon; plays "GetCoin"
  Ref<ShootArrow> bow;     // the player's bow (found when it first runs if unset)
  Ref<AudioSource> source; // the level's own sound player (found on its object)

  void HeadShotAnimation();
  // The bow gets `amount` more arrows.
  void SetAmmo(int amount);
  // A zombie of the level has died.
  void ZombieDead();

  void Awake() override;
  void Start() override;
};

}  // namespace wb
