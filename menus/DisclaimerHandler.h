#pragma once
// The first-launch disclaimer of the main menu: opened through the menu
// window stack while the profile's `firstTimeInGame` is set; only its own
// buttons end it (accept goes on to the rescue choice, cancel quits).
#include "platform/Component.h"

namespace wb {

class DisclaimerHandler : public Component {
 public:
  Ref<GameObject> disclaimer;
  Ref<GameObject> startButton;
  Ref<GameObject> fadeIn;

  void AcceptDisclaimer();
  void CancelDisclaimer();

  void Awake() override;
  void Update() override;
};

}  // namespace wb
