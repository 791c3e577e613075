#pragma once
// Gives the reward panel below it the reward pictures of its two minigames.
#include "platform/Component.h"

namespace wb {

class MinigameReward;

class FixImage : public Component {
 public:
  Ref<MinigameReward> mini;

  void Start() override;
};

}  // namespace wb
