#pragma once
// One figure of the find-the-zombie crowd. Struck while it is the zombie, it
// wins the run and pays 10 gold a star; a decoy struck does nothing.
#include "common/MiniGameInteraction.h"

namespace wb {

class MinigameWollieItem : public MiniGameInteraction {
 public:
  bool isZombie = false;

  void Update() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
