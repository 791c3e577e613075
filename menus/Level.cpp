/*
 * Mirrors one profile entry into a selector cell and acts on clicks. Each Update shows the stars
 * copied earlier, then refreshes the copy and sets the lock and empty-star objects from it. A
 * click refreshes the copy again before it chooses between the locked-level window and the level's
 * scene.
 */
#include "menus/Level.h"

#include <string>

#include "menus/GamepadManager.h"
#include "menus/LevelSelectorManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {
// Returns null without a profile or for an ID outside the table: with 20 entries, 1 to 20 pass and
// 0 or 21 do not. Callers then keep the cell's current values.
Levelclass* Entry(int levelID) {
  Game_Manager* p = Game_Manager::instance.get();
  if (!p || levelID < 1 || levelID > static_cast<int>(p->levels.size())) return nullptr;
  return &p->levels[static_cast<std::size_t>(levelID - 1)];
}
}  // namespace

void Level::CopyFromProfile() {
  if (Levelclass* e = Entry(levelID)) {
    starsAmount = e->stars;
    isLocked = !e->isUnlock;
    isComplete = e->isComplete;
  }
}

void Level::Start() {
  for (auto& s : starsHolder)
    if (s) s->SetActive(false);
  CopyFromProfile();
}

void Level::Update() {
  // Stars are only switched on here; Start hides them all first. The second bound covers a count
  // larger than the number of star objects.
  for (int i = 0; i < starsAmount && i < static_cast<int>(starsHolder.size()); ++i)
    if (GameObject* s = starsHolder[static_cast<std::size_t>(i)].get(); s && !s->activeSelf()) s->SetActive(true);
  CopyFromProfile();
  // A level with a star counts as complete. The flag goes into the profile entry, and the next
  // copy brings it back to this cell.
  if (starsAmount > 0)
    if (Levelclass* e = Entry(levelID)) e->isComplete = true;
  if (lockHolder && lockHolder->activeSelf() != isLocked) lockHolder->SetActive(isLocked);
  if (emptyStars && emptyStars->activeSelf() == isLocked) emptyStars->SetActive(!isLocked);
}

void Level::OnClick() {
  GamepadManager* stack = GamepadManager::instance.get();
  if (stack) stack->Click();
  CopyFromProfile();  // a click in the frame the selector opened comes before the cell's first step
  if (isLocked) {
    auto* pages = GetComponentInParent<LevelSelectorManager>();
    if (!stack || !pages || !pages->lockedLevel) {
      Log::Once("Level.locked", "level cell: no locked-level window above it");
      return;
    }
    stack->OpenWindow(pages->lockedLevel.get());
    stack->SaveCurrentButton(gameObject());
    return;
  }
  if (Game_Manager::instance) Game_Manager::instance->LoadScene("Level_" + std::to_string(levelID));
}

}  // namespace wb
