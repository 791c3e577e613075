#pragma once
// The level shop's exit says what it does: PLAY while the shop is the
// level's start window (closing it starts the play), BACK once the shop is
// opened over another window (the power-up window), which it returns to.
// On the shop window; it swaps the words of the exit's translated text.
#include <string>

#include "platform/Component.h"

namespace wb {

class DisclaimerTranslat;

class ShopExitLabel : public Component {
 public:
  struct Words {
    std::string english, spanish;
  };
  Ref<DisclaimerTranslat> label;
  Words start{"PLAY", "JUGAR"}, over{"BACK", "VOLVER"};

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
};

}  // namespace wb
