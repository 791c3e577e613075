/*
 * Start collects the row's buttons and the opening gold; Update then runs the screen in a fixed
 * order. It brings the gold text up to date, derives the scroll index, notes which entry has the
 * focus, and either follows the finger or rewires the controller navigation and glides the bar.
 * The noted entry feeds both the glide and the up and down links, so it is found before them.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "shop/ADManager.h"

namespace wb {

namespace {
bool InMainMenu() { return Engine::Current().scenes().activeSceneName() == "MainMenu"; }
}  // namespace

void ShopManager::Start() {
  if (topContent)
    for (ui::Button* b : topContent->GetComponentsInChildren<ui::Button>(true)) topButtons.push_back(b);
  // Gives the exit and reward links a target before any entry has had the focus.
  if (!topButtons.empty()) topButton = topButtons.front();
  if (Game_Manager::instance) money = Game_Manager::instance->gold;
}

void ShopManager::Update() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) {
    Log::Once("ShopManager.profile", "shop: no profile; the screen stands still");
    return;
  }
  // 1. Gold counter.
  if (!InMainMenu()) {
    money = profile->gold;
  } else {
    // The timer starts only when no count is running: gold that changes midway moves the target
    // but keeps the deadline.
    if (money != profile->gold && !change) {
      change = true;
      timer = 0;
    }
    if (change) CountStep();
  }
  if (gold) gold->text = std::to_string(money);
  const float count = static_cast<float>(topButtons.size());
  // Also keeps the division by count - 1 below away from zero. The gold text is already written by
  // now.
  if (topButtons.size() < 2 || !topScroll) {
    Log::Once("ShopManager.row", "shop: the row needs a scroll bar and at least two entries");
    return;
  }
  // 2. Scroll index; halves go to the even neighbour.
  topIndex = std::nearbyint(topScroll->value() * (count - 1));
  // 3. Focus tracking.
  Track(count);
  // 4. Touch: the row scrolls under the finger; a long hold hands out the focus.
  if (Touched()) {
    // Counts frames, not seconds: with the default of 20 the focus moves from the 21st touched
    // frame on.
    ++pulses;
    const float value = topScroll->value();
    // oldTopIndex holds the raw scroll value of the last touched frame, not an index; 0 stands for
    // no value yet.
    if (oldTopIndex != 0 && oldTopIndex != value) isTopSelected = true;
    oldTopIndex = value;
    if (topIndex > 0 && topIndex < count && isTopSelected)
      savedButton = topButtons[static_cast<std::size_t>(topIndex)]->gameObject();
    if (pulses > maxPulses) ui::EventSystem::current().SetSelectedGameObject(savedButton.get());
    return;
  }
  // 5. Untouched: the controller drives the row.
  pulses = 0;
  TopNavigation();
  // 6. Glide to the focused entry.
  const float t = std::min(Time::deltaTime() * speed, 1.0f);
  // The focused entry as a bar value: index 2 of 5 entries gives 2 / 4 = 0.5.
  const float target = actualTop / (count - 1);
  // Closes a share t of the gap each frame, about 3.3 % at speed 2 and 1/60 s. The cap of 1 keeps
  // a long frame from overshooting.
  topScroll->SetValue(topScroll->value() + (target - topScroll->value()) * t);
  // 7. The exit leads down to the row.
  if (exit)
    if (auto* b = exit->GetComponent<ui::Button>()) {
      // Rewired each untouched frame because topButton follows the focus.
      b->navigation = {};
      b->navigation.mode = ui::NavigationMode::Explicit;
      b->navigation.selectOnDown = topButton;
    }
}

// With the focus on the exit or the reward control no entry matches, so the last focused one stays
// remembered and the way back leads to it.
void ShopManager::Track(float) {
  GameObject* focused = ui::EventSystem::current().currentSelectedGameObject();
  for (std::size_t i = 0; i < topButtons.size(); ++i)
    if (topButtons[i] && focused == topButtons[i]->gameObject()) {
      actualTop = static_cast<float>(i);
      topButton = topButtons[i];
    }
}

bool ShopManager::Touched() const { return Input::touchCount() > 0 || Input::GetMouseButton(0); }

void ShopManager::TopNavigation() {
  ui::Button* up = exit ? exit->GetComponent<ui::Button>() : nullptr;
  const std::size_t n = topButtons.size();
  for (std::size_t i = 0; i < n; ++i) {
    ui::Button* b = topButtons[i].get();
    if (!b) continue;
    b->navigation = {};
    b->navigation.mode = ui::NavigationMode::Explicit;
    b->navigation.selectOnUp = up;
    if (i + 1 < n) b->navigation.selectOnRight = topButtons[i + 1];
    if (i > 0) b->navigation.selectOnLeft = topButtons[i - 1];
    if (reward) b->navigation.selectOnDown = reward;
  }
  if (reward) {
    reward->navigation = {};
    reward->navigation.mode = ui::NavigationMode::Explicit;
    reward->navigation.selectOnUp = topButton;
  }
}

void ShopManager::CountStep() {
  Game_Manager* profile = Game_Manager::instance;
  const int target = profile ? profile->gold : money;
  const float dt = Time::deltaTime();
  timer += dt;
  // A hair of slack: 90 frames of 1/60 s add up to a little under 1.5 in floats.
  if (timer < kCountSeconds - 1e-4f) {
    const float t = std::clamp(dt * 5, 0.0f, 1.0f);
    money = static_cast<int>(static_cast<float>(money) + (static_cast<float>(target) - static_cast<float>(money)) * t);
    return;
  }
  change = false;
  timer = 0;
  money = target;
  Log::Info("Finished");
}

void ShopManager::WatchRewardVideo() {
  if (ADManager::instance) ADManager::instance->Display_Reward_Video(Engine::Current().scenes().activeSceneName());
}

}  // namespace wb
