#pragma once
// A boundary of the flappy lane (floor, ceiling): the flying zombie touching it ends the run.
#include "platform/Component.h"

namespace wb {

class FlappyCollider : public Component {};

}  // namespace wb
