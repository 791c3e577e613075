#pragma once
// "Level_Tutorial": the archer on the wall under the minigame controller,
// the dialogue box in its window, the hints of each lesson, the pop-up
// target, the balloon spawner, the maids and the princess (or the king),
// driven by the tutorial's state machine; the lines come from
// assets/tutorial/tutorial.json.
namespace wb {

class SceneManager;

void BuildTutorialScene();
void RegisterTutorialScene(SceneManager& scenes);

}  // namespace wb
