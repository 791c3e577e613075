#pragma once
// The shooting galleries, each a scene built from its file in
// assets/minigames/ (named after the scene, lower case): the archer on a
// wall, the minigame controller with its clocks and score counter, the
// head-up display (title, stars, gold, countdowns, instructions), the pause
// and result windows, and the gallery's targets.
#include <filesystem>
#include <string>

#include "scenes/MinigameLayout.h"

namespace wb {

class SceneManager;

class MiniGameManager;

void BuildMinigameScene(const MinigameLayout& layout);
// What every minigame scene shares (ground, controller with its clocks and
// score counter, the archer, the head-up display and windows); the caller adds the targets.
MiniGameManager* BuildMinigameFrame(const MinigameLayout& layout);
void BuildMinigameScene(const std::filesystem::path& layoutFile);
// Every minigame entry of the level table that has a gallery file.
void RegisterMinigameScenes(SceneManager& scenes);

}  // namespace wb
