#pragma once
// The main menu's minigame windows: the selector (twelve minigames of the
// level table on three pages, page arrows and lights, the gold) and the
// locked-minigame window it opens. Built into the menu's window holder.
namespace wb {

class GameObject;
class Transform;

struct MinigameWindows {
  GameObject* selector = nullptr;
  GameObject* locked = nullptr;
};

MinigameWindows BuildMinigameWindows(Transform* holder);

}  // namespace wb
