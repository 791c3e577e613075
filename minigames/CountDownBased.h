#pragma once
// A minigame's clocks: the pre-game countdown that releases the game
// (`canStart`), then, with `haveCounter`, the time of play that ends it:
// survived (`winOnTimeOver`), or won only with a star earned by then.
#include <string>

#include "platform/Component.h"

namespace wb {

namespace ui { class Image; class Text; }

class CountDownBased : public Component {
 public:
  // What to do, shown before the release: in English and in Spanish, the
  // one of the player's language chosen when the clock first runs.
  std::string instructions;
  std::string instrucciones;
  Ref<ui::Image> fillAmount;
  Ref<ui::Text> initInstructions;
  Ref<ui::Text> initCountDown;
  Ref<ui::Text> inGameCountDown;
  int inGame = 10;    // seconds of play
  int initCount = 3;  // seconds before the release
  Ref<ui::Text> winCoins;
  float inGameIndex = 0;
  float initCountIndex = 0;
  Ref<GameObject> countDownHolder;
  bool winOnTimeOver = true;
  bool haveCounter = true;
  bool startWallie = true;

  void Start() override;
  void Update() override;

 private:
  void ShowWhole(ui::Text* text, float seconds, int& shown);
  bool timeOverOnce_ = true;
  int shownInit_ = -1, shownGame_ = -1, shownGold_ = -1;
};

}  // namespace wb
