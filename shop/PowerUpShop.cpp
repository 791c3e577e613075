/*
 * Numbers the shop's item buttons once at start so that each item can find its power-up record.
 * The index becomes the object's name, and the item's Init reads that name back as its record id.
 */
#include "shop/PowerUpShop.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "profile/Game_Manager.h"
#include "shop/ShopPowerUps.h"

namespace wb {

void PowerUpShop::Start() {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile) {
    Log::Once("PowerUpShop.profile", "shop: no profile; the row stays unnumbered");
    return;
  }
  std::vector<ui::Button*> buttons = GetComponentsInChildren<ui::Button>(true);
  if (buttons.size() < profile->powerUps.size())
    Log::Once("PowerUpShop.size", "shop: fewer item buttons than power-up records");
  for (std::size_t i = 0; i < profile->powerUps.size() && i < buttons.size(); ++i) {
    // The name has to be set before Init, which parses it into the id.
    buttons[i]->gameObject()->SetName(std::to_string(i));
    if (auto* item = buttons[i]->GetComponent<ShopPowerUps>()) item->Init();
  }
}

}  // namespace wb
