#pragma once
// The shop screen: a horizontally scrolled row of power-up items, the exit
// above it and the gold-video control below. Untouched, the controller focus
// drives the row (the neighbours follow the item that had the focus last and
// the row glides to it); under a touch the row scrolls freely, and a touch
// held past `maxPulses` frames hands the focus to the item under the scroll
// position. The gold counter counts towards the profile's gold in
// "MainMenu" (landing exactly within 1.5 s of game time) and follows it at
// once elsewhere.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace wb {

class GameObject;
namespace ui {
class Button;
class Scrollbar;
class Text;
}

class ShopManager : public Component {
 public:
  Ref<GameObject> topContent;     // every button below it is one row entry
  Ref<ui::Scrollbar> topScroll;   // 0 first item .. 1 last
  Ref<GameObject> exit;           // carries a button
  float speed = 2;                // smooth scrolling rate, per second
  float topIndex = 0;
  Ref<ui::Text> gold;
  Ref<ui::Button> reward;         // may be absent
  int money = 0;
  Ref<GameObject> NotenoughtMoney;
  float actualTop = 0;
  bool isTopSelected = false;
  std::vector<Ref<ui::Button>> topButtons;
  Ref<ui::Button> topButton;
  float oldTopIndex = 0;
  Ref<GameObject> savedButton;
  int maxPulses = 20;
  int pulses = 0;
  bool change = false;
  float timer = 0;
  static constexpr float kCountSeconds = 1.5f;

  // The menu's window stack, which this folder does not reach: opens a window
  // above the shop and remembers the control to give the focus back to.
  std::function<void(GameObject* window, GameObject* returnTo)> openWindow;
  // The analytics spending report, with the power-up's name.
  std::function<void(std::string_view)> spend;

  void TopNavigation();
  void WatchRewardVideo();

  void Start() override;
  void Update() override;

 private:
  void CountStep();
  bool Touched() const;
  void Track(float count);
};

}  // namespace wb
