/*
 * Links the cells' buttons into a column once they exist, then keeps focus and scroll position in
 * step. Update retries LinkCells while `buttons` is empty. After that, without a touch the focus
 * drives the scrollbar, and with one the scrollbar drives the focus.
 */
#include "services/MoreGamesSetUp.h"

#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "services/MoreGamesBuilder.h"

namespace wb {

void MoreGamesSetUp::OnEnable() {
  if (MoreGamesBuilder::instance) MoreGamesBuilder::instance->scrollvalue();
}

void MoreGamesSetUp::Start() {
  buttons.clear();
  if (!scroll) scroll = GetComponentInChildren<ui::Scrollbar>(true);
}

void MoreGamesSetUp::LinkCells() {
  if (!content || content->transform()->childCount() == 0) return;  // nothing built yet: no search
  for (ui::Button* b : content->GetComponentsInChildren<ui::Button>()) buttons.emplace_back(b);
  if (buttons.empty()) return;
  const std::size_t n = buttons.size();
  for (std::size_t k = 0; k < n; ++k) {
    ui::Navigation& nav = buttons[k]->navigation;
    nav.mode = ui::NavigationMode::Explicit;
    // The first cell leads up to the exit control; the last has nothing below it.
    nav.selectOnUp = k == 0 ? Ref<ui::Selectable>(exit.get()) : Ref<ui::Selectable>(buttons[k - 1].get());
    nav.selectOnDown = k + 1 < n ? Ref<ui::Selectable>(buttons[k + 1].get()) : Ref<ui::Selectable>();
  }
  ui::EventSystem::current().SetSelectedGameObject(buttons[0]->gameObject());
  if (exit) {
    exit->navigation.mode = ui::NavigationMode::Explicit;
    exit->navigation.selectOnDown = buttons[0].get();
  }
}

void MoreGamesSetUp::Update() {
  if (buttons.empty()) LinkCells();
  if (buttons.empty() || !scroll) return;
  const float last = static_cast<float>(buttons.size() - 1);
  // Scroll value 1 is the top, so it is inverted: with five cells, 0.75 gives (1 - 0.75) * 4 =
  // cell 1.
  i = static_cast<float>(Mathf::RoundToInt((1 - scroll->value()) * last));
  const bool pointing = Input::touchCount() > 0 || Input::GetMouseButton(0);
  // If the focus is on no cell, such as on the exit control, actualIndex keeps its last value and
  // the list stays with that cell.
  if (!pointing) {
    GameObject* focused = ui::EventSystem::current().currentSelectedGameObject();
    for (std::size_t k = 0; k < buttons.size(); ++k)
      if (buttons[k] && buttons[k]->gameObject() == focused) actualIndex = static_cast<float>(k);
    // One cell has nowhere to scroll: the list stays at its top.
    const float target = last > 0 ? 1 - actualIndex / last : 1;
    // Moves a share of the remaining way each frame, so the list eases towards the focused cell;
    // for cell 1 of five the target is 0.75.
    scroll->SetValue(Mathf::Lerp(scroll->value(), target, Time::deltaTime() * speed));
  } else if (i > 0 && i < static_cast<float>(buttons.size())) {
    ui::EventSystem::current().SetSelectedGameObject(buttons[static_cast<std::size_t>(i)]->gameObject());
  }
}

}  // namespace wb
