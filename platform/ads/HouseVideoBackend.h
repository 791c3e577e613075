#pragma once
// The local backend: a "house video" played inside the game. Loading follows
// the shared options (latency, fill, forced failures); showing puts a
// full-screen card over everything (its own canvas, surviving scene
// changes) with a countdown of `watch` seconds. Only when it reaches 0 is the
// video rewarded and the close control shown (and focused, for a
// controller); pressing it closes the video. Until then the card takes every
// pointer and holds the focus itself, so nothing under it can be pressed.
// What the card says is the game's: `card` is asked at each showing.
#include <functional>
#include <string>

#include "platform/Object.h"
#include "platform/ads/HeadlessVideoBackend.h"

namespace wb {

class GameObject;
namespace ui {
class Text;
class Button;
class Selectable;
}

struct HouseCard {
  std::string title = "WALLBOW";
  std::string line;
  std::string countdown = "Reward in {}";  // {} is the seconds left
  std::string close = "CLOSE";
};

class HouseVideoBackend : public HeadlessVideoBackend {
 public:
  explicit HouseVideoBackend(AdsOptions options = {});
  ~HouseVideoBackend() override;

  void Show(const Post& post) override;
  void Tick(float unscaledDt) override;
  const char* name() const override { return "house"; }

  std::function<HouseCard()> card;
  static constexpr int kSortOrder = 30000;  // above every canvas of the game
  static constexpr const char* kCardName = "HouseVideo";
  static constexpr const char* kCloseName = "HouseVideoClose";

  GameObject* cardObject() const;
  double secondsLeft() const { return left_; }

 private:
  void Build(const HouseCard& c);
  void ShowCountdown();
  void Close();

  Ref<GameObject> card_;
  Ref<ui::Text> countdownText_;
  Ref<ui::Button> close_;
  Ref<ui::Selectable> hold_;
  Ref<GameObject> focusBefore_;
  std::string countdownFormat_;
  double left_ = 0;
  int shownSecond_ = -1;
  bool rewarded_ = false;
};

}  // namespace wb
