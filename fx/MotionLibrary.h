#pragma once
// The game's small procedural motions, by the names the scenes use. Each call
// builds a fresh clip; scene builders share the pointer among their objects.
//
// | name                 | length | motion                                         |
// | -------------------- | ------ | ---------------------------------------------- |
// | "target_up"          | 0.4 s  | rotation x 90 -> 0 (a board standing up)        |
// | "target_down"        | 0.4 s  | rotation x 0 -> 90 (the board falling flat)     |
// | "WindowsHolderPopUp" | 0.3 s  | scale 0 -> 1.08 -> exactly 1 (window pop-up)    |
// | "GetCoin"            | 0.25 s | scale 1 -> 1.35 -> 1 (counter icon bump)        |
// | "ShineOther"         | 0.6 s  | scale 0 -> 1.2 -> 0 (shine burst)               |
#include <string_view>

#include "platform/animation/AnimationClip.h"

namespace wb {

struct MotionLibrary {
  // Null (and a log line once) for an unknown name.
  static AnimationClipPtr Make(std::string_view name);
};

}  // namespace wb
