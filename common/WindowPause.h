#pragma once
// The pause behind a window stack: while the window holder pops up (its
// scale short of (1, 1, 1)) `growing` runs each frame; once it has its full
// size, `settle` seconds of game time later time stops and `paused` runs.
// A missing holder counts as grown. Shared by the level and the minigames.
#include <functional>

#include "platform/GameObject.h"
#include "platform/Routine.h"

namespace wb {

Routine PauseOnceGrown(Ref<GameObject> holder, float settle, std::function<void()> growing,
                       std::function<void()> paused);

}  // namespace wb
