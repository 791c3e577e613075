#pragma once

namespace wb {

// "Level_<number>" until the real level exists: a ground, the level's name,
// a button back to the menu and one that records the level as won.
void BuildLevelPlaceholder(int number);

}  // namespace wb
