#pragma once
// The physics and chase minigames (bowling, basket, flappy, pig, queen,
// conversion, cannon), each a scene built from its file in
// assets/minigames/ on the shared minigame frame.
#include <filesystem>

#include "scenes/PhysicsMinigameLayout.h"

namespace wb {

class SceneManager;

void BuildPhysicsMinigameScene(const PhysicsMinigameLayout& layout);
// The conversion minigame's walking field, wander points, manager and
// characters, without the rest of the scene (the crowd's benchmark uses it).
void BuildConversionCrowd(const PhysicsMinigameLayout& layout);
// Every minigame entry of the level table whose file names a physics kind;
// registered after the galleries, so these builders are the ones used.
void RegisterPhysicsMinigameScenes(SceneManager& scenes);

}  // namespace wb
