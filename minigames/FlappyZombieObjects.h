#pragma once
// One obstacle of the flappy lane: slides along its right axis, counts a
// point and 2 gold the first time the flying zombie is past it, and goes at x = 70.
#include "platform/Component.h"

namespace wb {

class FlappyZombieObjects : public Component {
 public:
  float velocity = 2;
  Ref<GameObject> zombie;
  bool hasPased = false;
  float gapCentre = 6;  // height of the way through (for the bot)

  static constexpr float kGoneX = 70;

  void Start() override;
  void Update() override;
};

}  // namespace wb
