#pragma once
// The zombie-conversion minigame: at its first run it turns `startZombie`
// characters drawn at random into zombies and counts the rest as humans, whose
// number is the score (all of them saved: 3 stars). Won once no zombie is
// left, lost once no human is. A set-up that leaves fewer than two humans is
// refused as misconfigured: one log line, and the player goes back to the
// minigame selector.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class BallonMinigameManager;
class MinigameZombieConversion;

class MinigameConversionManager : public Component {
 public:
  static Ref<MinigameConversionManager> instance;

  std::vector<Ref<MinigameZombieConversion>> humans;
  std::vector<Ref<MinigameZombieConversion>> zombies;
  Ref<GameObject> targetHolder;  // it and its descendants: where humans wander
  std::vector<Ref<MinigameZombieConversion>> objects;
  int startZombie = 3;
  int zombieIndex = 0;
  std::vector<Vector3> targets;

  // The set-up was refused (too many zombies asked for).
  bool refused() const { return refused_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool refused_ = false;
  Ref<BallonMinigameManager> score_;
};

}  // namespace wb
