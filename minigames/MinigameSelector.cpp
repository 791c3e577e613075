#include "minigames/MinigameSelector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "minigames/Minigame.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

namespace {

constexpr float kPageSpeed = 1.5f;     // state units per second
constexpr float kCountFor = 1.5f;      // seconds of the gold count
constexpr float kArrowRest = 0.1f;     // added to timerArrow per frame
constexpr float kStickTurn = 0.5f;

void Explicit(ui::Button* b) {
  if (b) b->navigation.mode = ui::NavigationMode::Explicit;
}

}  // namespace

void MinigameSelector::Awake() { Collect(); }

void MinigameSelector::Collect() {
  if (!l.empty() || !contents) return;
  for (ui::Button* b : contents->GetComponentsInChildren<ui::Button>(true)) l.emplace_back(b);
}

void MinigameSelector::OnEnable() {
  Collect();
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || !profile->backingMinigame) return;
  for (std::size_t k = 0; k < l.size(); ++k) {
    if (!l[k] || l[k]->gameObject()->name() != profile->minigameButton) continue;
    state = k < 4 ? 0.0f : k < 8 ? 0.5f : 1.0f;
    nextToSelect = static_cast<int>(k) + 1;
  }
  Place();
}

void MinigameSelector::OpenPastTheCells() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) return;
  int position = 0;
  for (Levelclass& entry : profile->levels) {
    if (!entry.isMinigame || ++position <= static_cast<int>(l.size())) continue;
    const UnlockRule rule = UnlockRule::For(position);
    if (rule.level < 1 || rule.level > static_cast<int>(profile->levels.size())) continue;
    const int stars = profile->levels[static_cast<std::size_t>(rule.level - 1)].stars;
    if (rule.threeStars ? stars > 2 : stars > 1) entry.isUnlock = true;
  }
}

void MinigameSelector::Start() {
  Collect();
  OpenPastTheCells();
  UpdateArrow();
  timer = 0;
  if (Game_Manager::instance) money = Game_Manager::instance->gold;
}

ui::Button* MinigameSelector::ButtonAt(int position) const {
  ui::Button* found = nullptr;
  for (const Ref<ui::Button>& b : l)
    if (auto* m = b ? b->GetComponent<Minigame>() : nullptr; m && m->ID == position) found = b.get();
  return found;
}

void MinigameSelector::SelectCursos(int e) {
  if (ui::Button* b = ButtonAt(e)) ui::EventSystem::current().SetSelectedGameObject(b->gameObject());
}

void MinigameSelector::UpdateArrow() {
  const int first = static_cast<int>(state * 8 + 1), last = static_cast<int>(state * 8 + 4);
  if (leftArrow) {
    Explicit(leftArrow);
    leftArrow->navigation.selectOnRight = ButtonAt(first);
    leftArrow->navigation.selectOnUp = exit ? exit->GetComponent<ui::Button>() : nullptr;
  }
  if (rightArrow) {
    Explicit(rightArrow);
    rightArrow->navigation.selectOnLeft = ButtonAt(last);
    rightArrow->navigation.selectOnUp = exit ? exit->GetComponent<ui::Button>() : nullptr;
  }
}

void MinigameSelector::RightArrow() {
  if (!usable) return;
  float next = state + 0.5f;
  if (next > 1) next = 0;
  SelectCursos(static_cast<int>(next * 8 + 1));
  StartCoroutine(paulativeMove(next));
}

void MinigameSelector::LeftArrow() {
  if (!usable) return;
  float next = state - 0.5f;
  if (next < 0) next = 1;
  SelectCursos(static_cast<int>(next * 8 + 4));
  StartCoroutine(paulativeMove(next));
}

Routine MinigameSelector::paulativeMove(float newState) {
  usable = false;
  while (state != newState) {
    usable = false;
    const float step = kPageSpeed * Time::deltaTime();
    state = std::abs(newState - state) <= step ? newState : state + (newState > state ? step : -step);
    co_await NextFrame();
  }
  co_await NextFrame();
  usable = true;
  UpdateArrow();
  Log::Debug("Done");
}

Routine MinigameSelector::MoneyCount() {
  Game_Manager* profile = Game_Manager::instance;
  while (timer < kCountFor && profile) {
    timer += Time::deltaTime();
    money = static_cast<int>(Mathf::Lerp(static_cast<float>(money), static_cast<float>(profile->gold), 2 * Time::deltaTime()));
    co_await NextFrame();
  }
  change = false;
  timer = 0;
  if (Game_Manager::instance) money = Game_Manager::instance->gold;
  Log::Debug("Finished");
}

void MinigameSelector::StickPaging() {
  GameObject* selected = ui::EventSystem::current().currentSelectedGameObject();
  const std::string* name = selected ? &selected->name() : nullptr;
  if (!name || (*name != "LeftButton" && *name != "RightButton")) {
    timerArrow = 0;
    return;
  }
  if (timerArrow < canPass) {
    timerArrow += kArrowRest;
    return;
  }
  const float h = Input::GetAxis("Horizontal");
  if (*name == "LeftButton" && h <= -kStickTurn) LeftArrow();
  if (*name == "RightButton" && h >= kStickTurn) RightArrow();
}

void MinigameSelector::Place() {
  if (auto* rt = contents ? contents->GetComponent<ui::RectTransform>() : nullptr)
    rt->anchoredPosition.x = -state * 2 * pageWidth;  // state 0.5 is one page
}

void MinigameSelector::Update() {
  Game_Manager* profile = Game_Manager::instance;
  if (profile && profile->backingMinigame) {
    SelectCursos(nextToSelect);
    profile->backingMinigame = false;
  }
  if (scroll) scroll->SetValueWithoutNotify(state);
  Place();
  for (std::size_t k = 0; k < lights.size(); ++k)
    if (lights[k]) lights[k]->SetActive(state * 2 == static_cast<float>(k));
  StickPaging();
  if (profile && money != profile->gold && !change) {
    change = true;
    StartCoroutine(MoneyCount());
  }
  if (gold && shownMoney_ != money) {
    shownMoney_ = money;
    gold->text = std::to_string(money);
  }
}

}  // namespace wb
