#pragma once
// One button of the power-up window, named after its table index: it shows
// the owned count and one of four states (in use, owned, affordable, not
// affordable) and, pressed, uses the power-up, buys one with gold first, or
// opens the level's shop above the window when the gold is short.
#include <string>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Math.h"

namespace wb {

namespace ui {
class Image;
class Text;
}

class PowerUpButton : public Component {
 public:
  int power = 0;
  int price = 0;
  int amount = 0;
  std::string description;
  ImagePtr shopIcon;
  Ref<ui::Text> tAmount, tPrice, tDescription;
  Ref<ui::Image> icon, state;
  Ref<ui::Text> newPrice;                    // optional: the price while the gold is short
  ImagePtr enought, money, NoMoney, inUseSprite;
  Ref<GameObject> priceHolder, coin;         // optional
  Color inUse{0.45f, 0.45f, 0.45f, 1}, initColor{1, 1, 1, 1};
  bool isInUse = false;
  Ref<GameObject> inGameAmmount, inGameNoAmmount;  // optional faces
  bool isInGame = false;                     // none owned: a rewarded video instead of a purchase
  bool canStart = false;

  enum class Face { None, InUse, NoMoney, Money, Owned };

  void Init();
  void OoClick();
  void Update() override;
  Face face() const { return face_; }

 private:
  void Show(Face f, bool english);
  Face face_ = Face::None;
  int shownAmount_ = -1;
  bool shownEnglish_ = true;
};

}  // namespace wb
