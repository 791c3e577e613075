/*
 * Chooses the string on each Update, English also when there is no profile, and writes it only if
 * the text differs.
 */
#include "menus/DisclaimerTranslat.h"

#include "platform/Log.h"
#include "profile/Game_Manager.h"

namespace wb {

void DisclaimerTranslat::Update() {
  if (!text) {
    Log::Once("DisclaimerTranslat.text", "translated text without a text to set; skipped");
    return;
  }
  const std::string& wanted = (!Game_Manager::instance || Game_Manager::instance->EN) ? english : spanish;
  if (text->text != wanted) text->text = wanted;
}

}  // namespace wb
