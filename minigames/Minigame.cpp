/*
 * Keeps a selector button in step with its entry in the profile's level table. Start fills in the
 * name and picture and runs the unlock check; after that Update reads the entry back every frame,
 * so what the button writes to the table reaches its own fields on a later read. A click acts on
 * that copied lock state.
 */
#include "minigames/Minigame.h"

#include "menus/GamepadManager.h"
#include "minigames/MinigameLocked.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

UnlockRule UnlockRule::For(int position) {
  // Positions pair up two to a level, the odd one needing two stars and the even one three: 5
  // gives (5 - 1) / 2 + 1 = level 3 with two stars, 6 gives 6 / 2 = level 3 with three.
  if (position <= 1) return {1, false};
  if (position % 2 == 1) return {(position - 1) / 2 + 1, false};
  return {position / 2, true};
}

namespace {

Levelclass* Entry(int index) {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || index < 0 || index >= static_cast<int>(profile->levels.size())) return nullptr;
  return &profile->levels[static_cast<std::size_t>(index)];
}

}  // namespace

void Minigame::ReadEntry() {
  if (Levelclass* e = Entry(levelID)) {
    starsAmount = e->stars;
    isLocked = !e->isUnlock;
    isComplete = e->isComplete;
  }
}

void Minigame::Start() {
  for (auto& s : starsHolder)
    if (s) s->SetActive(false);
  if (Levelclass* e = Entry(levelID)) {
    ReadEntry();
    if (textholder)
      if (auto* t = textholder->GetComponentInChildren<ui::Text>(true)) t->text = Game_Manager::instance->EN ? e->name : e->nombre;
    if (icon && e->menuImage) icon->sprite = e->menuImage.get();
  }
  AskIfUnlocked();
}

void Minigame::AskIfUnlocked() {
  i = ID - 1;
  UnlockRule rule = UnlockRule::For(ID);
  lID = rule.level;
  ThreeStars = rule.threeStars;
  // Level numbers are one-based and the table zero-based, so level 3 is entry 2. The check below
  // only sets isUnlock and does not clear it, so an entry opened by other means stays open.
  Levelclass* opener = Entry(lID - 1);
  Levelclass* mine = Entry(levelID);
  if (!opener || !mine) return;
  if (ThreeStars ? opener->stars > 2 : opener->stars > 1) mine->isUnlock = true;
}

void Minigame::Update() {
  for (int k = 0; k < static_cast<int>(starsHolder.size()); ++k)
    if (starsHolder[static_cast<std::size_t>(k)]) starsHolder[static_cast<std::size_t>(k)]->SetActive(k < starsAmount);
  ReadEntry();
  if (starsAmount > 0)
    if (Levelclass* e = Entry(levelID)) e->isComplete = true;
  if (lockHolder) lockHolder->SetActive(isLocked);
  if (emptyStars) emptyStars->SetActive(!isLocked);
}

void Minigame::OnClick() {
  GamepadManager* stack = GamepadManager::instance.get();
  if (stack) stack->Click();
  if (isLocked) {
    if (!stack || !minigameLocked) return;
    stack->OpenWindow(minigameLocked);
    stack->SaveCurrentButton(gameObject());
    if (auto* w = minigameLocked->GetComponent<MinigameLocked>()) w->Init(ID, price, levelID);
    return;
  }
  Game_Manager* profile = Game_Manager::instance;
  Levelclass* e = Entry(levelID);
  if (!profile || !e) return;
  profile->minigameButton = gameObject()->name();
  profile->LoadScene(e->LevelName);
}

}  // namespace wb
