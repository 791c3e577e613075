#pragma once
// A zombie riding a windmill's sail: struck, it bursts, pays 5 gold and a
// point, and is gone.
#include "common/MiniGameInteraction.h"
#include "platform/Template.h"

namespace wb {

class ZombieWindmill : public MiniGameInteraction {
 public:
  Template burst;

  void OnHit(const Vector3& point, const Vector3& direction) override;
};

}  // namespace wb
