/*
 * Rewrites the text only when the profile's gold differs from the number last shown; starting at
 * -1 makes a first gold of 0 count as a change.
 */
#include "shop/TotalGold.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

void TotalGold::Update() {
  if (!text) text = GetComponent<ui::Text>();
  Game_Manager* profile = Game_Manager::instance;
  if (!text || !profile || profile->gold == shown_) return;
  shown_ = profile->gold;
  text->text = std::to_string(shown_);
}

}  // namespace wb
