#pragma once
// Put on screen pieces that only serve play (the archer's touch controls):
// once the level is won or lost they go away, so the win flight and the end
// windows are not covered by a shoot button nobody can use any more.
#include "platform/Component.h"

namespace wb {

class HideUIElements : public Component {
 public:
  void Update() override;
};

}  // namespace wb
