/*
 * Drives a two-page selector from `state`, which Update copies to the scroll bar every frame. A
 * turn, by arrow call or held stick, goes through Slide, which moves the focus at once and starts
 * a coroutine that carries `state` to the target. The arrows' neighbours are relinked only when
 * that slide ends. Awake must have filled `l` before OnEnable looks for a cell to focus.
 */
#include "menus/LevelSelectorNewManager.h"

#include <algorithm>

#include "menus/Level.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {
ui::Selectable* SelectableOf(Level* cell) { return cell ? cell->GetComponent<ui::Selectable>() : nullptr; }
}  // namespace

void LevelSelectorNewManager::Awake() {
  l.clear();
  if (contents)
    for (Level* c : contents->GetComponentsInChildren<Level>(true)) l.emplace_back(c);
}

Level* LevelSelectorNewManager::Cell(int levelId) const {
  Level* found = nullptr;
  for (const auto& c : l)
    if (c && c->levelID == levelId) found = c.get();
  return found;
}

void LevelSelectorNewManager::OnEnable() {
  const int a = Game_Manager::instance ? Game_Manager::instance->activeLevel : 1;
  // Active levels 1 to 3 open the first page and later ones the second. The focus is capped at 6,
  // the last cell, so level 9 selects cell 6.
  state = a < 4 ? 0.0f : 1.0f;
  UpdateArrow();
  SelectCursos(std::min(a, 6));
}

void LevelSelectorNewManager::Update() {
  if (scroll) scroll->SetValue(state);
  for (std::size_t i = 0; i < lights.size(); ++i)
    if (lights[i]) lights[i]->SetActive(state == static_cast<float>(i));
  GameObject* focused = ui::EventSystem::current().currentSelectedGameObject();
  const bool onLeft = focused && focused->name() == "LeftButton";
  const bool onRight = focused && focused->name() == "RightButton";
  if (!onLeft && !onRight) {
    // Leaving the arrows restarts the wait. A page turn moves the focus to a cell, so a held stick
    // cannot keep turning pages unless an arrow is focused again.
    timerArrow = 0;
    return;
  }
  if (timerArrow < canPass) {
    timerArrow += 0.1f;
    return;
  }
  const float axis = Input::GetAxisRaw("Horizontal");
  if (onLeft && axis <= -0.5f) LeftArrow();
  if (onRight && axis >= 0.5f) RightArrow();
}

void LevelSelectorNewManager::Slide(float target, int focus) {
  // Stops a slide still under way so that two coroutines never pull `state` towards different
  // targets. The new one starts from wherever `state` has got to.
  if (slide_) StopCoroutine(slide_);
  SelectCursos(focus);
  slide_ = StartCoroutine(paulativeMove(target));
}

void LevelSelectorNewManager::LeftArrow() {
  float target = state - 1;
  // From page 1 the target is 0 with focus on 3; from page 0 it is -1, which wraps to 1 with focus
  // on 6. Going left thus enters a page at its right end.
  if (target < 0) target = 1;
  Slide(target, target != 0 ? 6 : 3);
}

void LevelSelectorNewManager::RightArrow() {
  float target = state + 1;
  // From page 0 the target is 1 with focus on 4; from page 1 it is 2, which wraps to 0 with focus
  // on 1.
  if (target > 1) target = 0;
  Slide(target, target != 0 ? 4 : 1);
}

Routine LevelSelectorNewManager::paulativeMove(float target) {
  // MoveTowards stops exactly on the target, so this float comparison does end. At 1.5 units per
  // second a full page takes about 0.67 seconds.
  while (state != target) {
    state = Mathf::MoveTowards(state, target, Time::deltaTime() * slideSpeed);
    co_await NextFrame();
  }
  co_await NextFrame();
  // Clears the handle so that the next Slide does not try to stop a finished routine.
  slide_ = 0;
  UpdateArrow();
  Log::Info("Done");
}

void LevelSelectorNewManager::UpdateArrow() {
  const bool second = state != 0;
  UpdateLeftArrowNavigation(second ? 4 : 1);
  UpdateRighttArrowNavigation(second ? 6 : 3);
}

void LevelSelectorNewManager::SelectCursos(int levelId) {
  if (Level* c = Cell(levelId)) ui::EventSystem::current().SetSelectedGameObject(c->gameObject());
}

void LevelSelectorNewManager::UpdateLeftArrowNavigation(int levelId) {
  if (!leftArrow) return;
  leftArrow->navigation.mode = ui::NavigationMode::Explicit;
  leftArrow->navigation.selectOnRight = SelectableOf(Cell(levelId));
  leftArrow->navigation.selectOnUp = exit.get();
}

void LevelSelectorNewManager::UpdateRighttArrowNavigation(int levelId) {
  if (!rightArrow) return;
  rightArrow->navigation.mode = ui::NavigationMode::Explicit;
  rightArrow->navigation.selectOnLeft = SelectableOf(Cell(levelId));
  rightArrow->navigation.selectOnUp = exit.get();
}

}  // namespace wb
