#pragma once
// The basket court: every zombie flung by an arrow is replaced a second
// later by a new one growing in at `position`; counts the baskets made.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace wb {

class MiniGameBasket : public Component {
 public:
  Template zombie;
  Vector3 position{0.0f};
  Quaternion rotation = Quat::identity;
  int scored = 0;

  static constexpr float kRespawnDelay = 1;

  // A new zombie at `position` in a second.
  void InitZombie();
  // One at once (the court's first).
  GameObject* Spawn();

 private:
  Routine instantiateRoutine();
};

}  // namespace wb
