#include "minigames/FlappyCollider.h"

// A marker: the flying zombie looks for it on what it touches.
