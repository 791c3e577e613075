#pragma once
// The reward panel on an archery level's win window: the two minigames the
// level opens, announced when this win opens them. The window's score lines
// and stars move into its "PANEL TEXT SCORES", which shows once the
// announcement is over.
namespace wb {

class GameObject;

void BuildMinigameRewardPanel(GameObject* winWindow);

}  // namespace wb
