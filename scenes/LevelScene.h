#pragma once
// Every archery level ("Level_N") from its layout file (LevelLayout): the
// castle wall with the player's rig, the village ground and its navigation
// mesh, spawn points at the edges, barricades, the main door in front of the
// princess's place, the houses, the windows and the counters.
#include <filesystem>

#include "scenes/LevelLayout.h"

namespace wb {

// The level whose layout is in `layoutFile`; the built-in layout (and a log
// line) when the file cannot be used.
void BuildLevelScene(const std::filesystem::path& layoutFile);
void BuildLevelScene(int number);
void BuildLevelScene(const LevelLayout& layout);
// The same; the number is the scene name's (LevelManager reads it from there).
inline void BuildLevelScene(int /*number*/, const LevelLayout& layout) { BuildLevelScene(layout); }

}  // namespace wb
