#pragma once
// The galleries' score counter: turns the score (`ballons`) into the run's
// 0 to 3 stars every frame. With `endOnThreeStars` (it then sits on the
// countdown's object) reaching `threeStars` ends the clock at once.
#include "platform/Component.h"

namespace wb {

class BallonMinigameManager : public Component {
 public:
  int ballons = 0;
  int threeStars = 12;
  bool canZeroStars = true;
  bool endOnThreeStars = false;

  // The stars a score earns.
  static int StarsFor(int score, int threeStars, bool canZeroStars);
  // Won with a star, else lost (the flappy minigame ends this way).
  void EndGame();

  void Update() override;
};

}  // namespace wb
