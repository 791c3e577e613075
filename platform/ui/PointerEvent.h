#pragma once
// What a UI control is told about a pointer (a finger or the mouse) when it
// is pressed on it, released, clicked or dragged.
#include "platform/Math.h"

namespace wb {

class GameObject;

struct PointerEvent {
  int pointerId = -1;          // finger id; -1 the left mouse button
  Vector2 position{0, 0};      // reference pixels (1920 x 1080), origin bottom left
  Vector2 delta{0, 0};         // since the previous frame, reference pixels
  Vector2 pressPosition{0, 0};
  Vector2 windowPosition{0, 0};  // the same point in window pixels, origin bottom left
  GameObject* hit = nullptr;     // topmost control under the pointer, if any
};

}  // namespace wb
