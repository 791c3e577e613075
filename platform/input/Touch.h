#pragma once
// One finger on the screen as the game sees it in a frame. Positions are in
// reference-resolution pixels (1920 x 1080 whatever the window), origin at the
// bottom left, y up.
#include "platform/Math.h"

namespace wb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  Vector2 deltaPosition{0, 0};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace wb
