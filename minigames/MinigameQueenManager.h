#pragma once
// The queen minigame's stars, on the countdown's object: 3 while two thirds
// of the time of play is left, 2 while one third is, else 1. Her zombie
// escort is what the player shoots: the run is won once every one of them is
// down, with the stars the clock holds then. Out of time, the run is lost.
#include <vector>

#include "platform/Component.h"

namespace wb {

class MinigameQueenManager : public Component {
 public:
  // The zombies walking with her; none given: the clock alone ends the run.
  std::vector<Ref<GameObject>> escort;

  // Stars for `left` whole seconds of `inGame`.
  static int StarsFor(int left, int inGame);

  void Update() override;
};

}  // namespace wb
