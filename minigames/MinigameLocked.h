#pragma once
// The locked-minigame window: which level opens the minigame and with how
// many stars, the price, the player's gold; a button to play that level and
// one to ask for a video that buys one play.
#include "platform/Component.h"

namespace wb {

namespace ui { class Text; }

class MinigameLocked : public Component {
 public:
  Ref<ui::Text> Level, HowFree, Price, Gold;
  Ref<GameObject> haveEnoughtMoney, haventEnoughtMoney, shopWindow, shopButton;
  bool ThreeStars = false;
  int levelInManager = 0;
  int levelIndex = 1;
  int priceIndex = 0;

  void Init(int level, int price, int levelManager);
  void LaunchLevel();
  void Purchase();

  void Update() override;

 private:
  int shownGold_ = -1;
};

}  // namespace wb
