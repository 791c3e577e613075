#include "level/ShopExitLabel.h"

#include "level/LevelManager.h"
#include "menus/DisclaimerTranslat.h"
#include "platform/Log.h"

namespace wb {

void ShopExitLabel::Apply() {
  const LevelManager* level = LevelManager::instance;
  if (!label) {
    Log::Once("ShopExitLabel.label", "shop exit without a label to name; skipped");
    return;
  }
  // Below the shop in the stack means it was opened from there.
  const bool first = !level || level->windows.empty() || level->windows.front().get() == gameObject();
  const Words& w = first ? start : over;
  if (label->english != w.english) label->english = w.english;
  if (label->spanish != w.spanish) label->spanish = w.spanish;
}

}  // namespace wb
