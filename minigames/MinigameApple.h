#pragma once
// The apple of the apple minigame: struck, it wins the run with the stars the
// run holds then, and pays 10 gold a star.
#include "common/MiniGameInteraction.h"

namespace wb {

class MinigameApple : public MiniGameInteraction {
 public:
  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
