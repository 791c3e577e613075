#pragma once
// What the bull's charge does to whoever it reaches: the victim is marked as
// taken by the bull and its ragdoll knocked up and back (which kills it).
#include "platform/Math.h"

namespace wb {

class GameObject;

struct BullImpact {
  // True when `victim` was a zombie or a villager and went down.
  static bool Strike(GameObject& victim, const Vector3& impulse);
};

}  // namespace wb
