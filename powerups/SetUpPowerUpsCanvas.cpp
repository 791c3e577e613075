#include "powerups/SetUpPowerUpsCanvas.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "powerups/PowerUpButton.h"
#include "powerups/PowerUps.h"

namespace wb {

void SetUpPowerUpsCanvas::Start() {
  // Only the buttons that are power-up buttons count: the window's exit and
  // other controls keep their names, and the cells their table order.
  int i = 0;
  for (ui::Button* b : GetComponentsInChildren<ui::Button>(true)) {
    auto* button = b->GetComponent<PowerUpButton>();
    if (!button) continue;
    b->gameObject()->SetName(std::to_string(i++));
    button->Init();
  }
}

void SetUpPowerUpsCanvas::ExitWindow() {
  if (PowerUps::instance)
    PowerUps::instance->CloseWindos();
  else
    Log::Once("SetUpPowerUpsCanvas.manager", "power-up window without a manager; its exit does nothing");
}

}  // namespace wb
