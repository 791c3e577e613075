#pragma once
// Base of every special target an arrow can hit (minigame targets, tutorial
// targets, the cannon zombie). The arrow calls OnHit once, in the frame its
// sweep first meets the target's collider, then vanishes.
#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {

class MiniGameInteraction : public Component {
 public:
  // point: where the arrow met the collider; direction: the arrow's forward
  // axis (unit length, not scaled by its speed).
  virtual void OnHit(const Vector3& point, const Vector3& direction);
};

}  // namespace wb
