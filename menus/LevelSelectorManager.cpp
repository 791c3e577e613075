/*
 * Runs a paged level selector from one number, `index`. The arrows change `index` within its
 * limits, and the next Update compares it with `lateIndex` to relink the arrows and move the
 * focus, while the scroll bar drifts towards the page. Start has to collect and wire the cells
 * before the enable logic can pick the page of the profile's active level. Cells are looked up by
 * their ID, not by their position in `l`.
 */
#include "menus/LevelSelectorManager.h"

#include <algorithm>

#include "menus/Level.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {
int ActiveLevel() { return Game_Manager::instance ? Game_Manager::instance->activeLevel : 1; }
ui::Selectable* SelectableOf(Level* cell) { return cell ? cell->GetComponent<ui::Selectable>() : nullptr; }
}  // namespace

void LevelSelectorManager::Collect() {
  // Awake and Start both collect, so the list is emptied first to avoid duplicates. Inactive cells
  // are included.
  l.clear();
  if (!contents) return;
  for (Level* c : contents->GetComponentsInChildren<Level>(true)) l.emplace_back(c);
}

Level* LevelSelectorManager::Cell(int levelId) const {
  Level* found = nullptr;
  for (const auto& c : l)
    if (c && c->levelID == levelId) found = c.get();
  return found;
}

void LevelSelectorManager::Awake() { Collect(); }

void LevelSelectorManager::Start() {
  if (!scrollbar) scrollbar = GetComponentInChildren<ui::Scrollbar>(true);
  Collect();
  lateIndex = index;
  if (!l.empty() && l.front()) l.front()->isLocked = false;
  int highest = 1;
  for (const auto& c : l)
    if (c) highest = std::max(highest, c->levelID);
  // Pages follow from the highest ID: 10 gives (10 - 1) / 10 = 0, 11 gives 1 and 21 gives 2. The
  // result is capped at 2, the last page that has a scroll position.
  lastPage = std::min(2, (highest - 1) / 10);
  WireCells();
  started_ = true;
  OnEnable();
}

void LevelSelectorManager::WireCells() {
  for (const auto& c : l) {
    if (!c) continue;
    auto* b = c->GetComponent<ui::Selectable>();
    if (!b) continue;
    const int n = c->levelID;
    ui::Navigation& nav = b->navigation;
    nav.mode = ui::NavigationMode::Explicit;
    // The row ends lead to the arrows: cell 5 goes right to the right arrow and cell 6 goes left
    // to the left arrow. Inside a row the neighbour is the next or previous ID, or null if no such
    // cell exists.
    nav.selectOnRight = n % 5 == 0 ? static_cast<ui::Selectable*>(right.get()) : SelectableOf(Cell(n + 1));
    nav.selectOnLeft = n % 5 == 1 ? static_cast<ui::Selectable*>(left.get()) : SelectableOf(Cell(n - 1));
    const int inPage = n % 10;
    // IDs ending in 1 to 5 form the top row; 6 to 9 and 0 form the bottom one. So cell 3 goes up
    // to the exit and down to 8, while cell 10 goes up to 5 and has nothing below.
    const bool topRow = inPage >= 1 && inPage <= 5;
    nav.selectOnUp = topRow ? static_cast<ui::Selectable*>(exit.get()) : SelectableOf(Cell(n - 5));
    nav.selectOnDown = topRow ? SelectableOf(Cell(n + 5)) : nullptr;
  }
}

void LevelSelectorManager::OnEnable() {
  if (!started_) return;  // Start wires the cells first, then comes back here
  // Makes the next Update select the active level's cell once more, in place of its page-turn
  // check.
  dontSwitch = false;
  const int a = ActiveLevel();
  if (a <= 10) {
    index = 0;
    SetArrows(1, 5);
  } else if (a <= 20 || lastPage < 2) {
    index = std::min(1, lastPage);
    SetArrows(11, 15);
  } else {
    index = 2;
    SetArrows(21, 25);
  }
  // Keeps this choice of page from looking like a page turn. The bar is then set directly, so the
  // selector opens on its page without scrolling there.
  lateIndex = index;
  if (scrollbar) scrollbar->SetValue(PagePosition());
  SelectCursos(a);
}

float LevelSelectorManager::PagePosition() const {
  return index == 0 ? position1 : index == 1 ? position2 : position3;
}

void LevelSelectorManager::Update() {
  const int a = ActiveLevel();
  for (const auto& c : l)
    if (c && c->levelID <= a) c->isLocked = false;
  if (scrollbar)
    scrollbar->SetValue(Mathf::Lerp(scrollbar->value(), PagePosition(), Time::deltaTime() * speed));
  if (light1) light1->SetActive(index == 0);
  if (light2) light2->SetActive(index == 1);
  if (light3) light3->SetActive(index == 2);
  if (!dontSwitch) {
    SelectCursos(a);
    dontSwitch = true;
  } else if (index != lateIndex) {
    if (index == 0) {
      SetArrows(1, 5);
      // Page 0 can only be reached by going back from page 1, so the focus lands on its last cell.
      SelectCursos(10);
    } else if (index == 1) {
      SetArrows(11, 15);
      // Focus enters from the side the player came from: 11 when moving forward from page 0, 20
      // when moving back from page 2.
      SelectCursos(lateIndex == 0 ? 11 : 20);
    } else {
      SetArrows(21, 25);
      SelectCursos(21);
    }
  }
  lateIndex = index;
}

// Only `index` changes here; Update does the rest. At either end the value stays the same, so
// nothing is relinked.
void LevelSelectorManager::NextPage() { index = std::min(index + 1, lastPage); }
void LevelSelectorManager::RePage() { index = std::max(index - 1, 0); }

void LevelSelectorManager::SelectCursos(int levelId) {
  // With no cell of this ID the current focus stays where it is.
  if (Level* c = Cell(levelId)) ui::EventSystem::current().SetSelectedGameObject(c->gameObject());
}

void LevelSelectorManager::UpdateLeftArrowNavigation(int levelId) {
  if (!left) return;
  left->navigation.mode = ui::NavigationMode::Explicit;
  left->navigation.selectOnRight = SelectableOf(Cell(levelId));
  left->navigation.selectOnUp = exit.get();
}

void LevelSelectorManager::UpdateRighttArrowNavigation(int levelId) {
  if (!right) return;
  right->navigation.mode = ui::NavigationMode::Explicit;
  right->navigation.selectOnLeft = SelectableOf(Cell(levelId));
  right->navigation.selectOnUp = exit.get();
}

void LevelSelectorManager::UpdateExitNavigation(int levelId) {
  if (!exit) return;
  ui::Navigation& nav = exit->navigation;
  nav.mode = ui::NavigationMode::Explicit;
  nav.selectOnUp = SelectableOf(Cell(levelId));
  nav.selectOnLeft = left.get();
  nav.selectOnRight = right.get();
}

}  // namespace wb
