#pragma once
// Every named scene of the game, registered with the engine's scene manager.
#include <string>

namespace wb {

class SceneManager;

void RegisterGameScenes(SceneManager& scenes);
// The scene a normal start opens.
std::string FirstSceneName();

}  // namespace wb
