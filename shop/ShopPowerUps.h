#pragma once
// One power-up item of the shop row, named after its table index: icon,
// price, owned count, and the gold-short look; pressed, it buys one for gold.
// Short of gold in "MainMenu" it opens the not-enough-gold window above the
// shop; in a level it does nothing (the level's power-up window handles it).
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
namespace ui {
class Image;
class Text;
}

class ShopPowerUps : public Component {
 public:
  int id = 0;
  Ref<ui::Text> price;
  int gold = 0;  // the price, read at Init
  Ref<ui::Text> amount;
  int _amount = 0;
  Ref<ui::Image> icon;
  Color normal{1, 1, 1, 1}, notMoney{0.55f, 0.5f, 0.5f, 1};
  ImagePtr sNormal, sNotMoney;
  Ref<ui::Image> goldHolder, amountHolder;
  AudioClipPtr clip;
  Ref<AudioSource> source;

  void Init();
  void OnClick();
  bool shortOfGold() const { return short_; }

  void Start() override;
  void Update() override;

 private:
  bool short_ = false;
};

}  // namespace wb
