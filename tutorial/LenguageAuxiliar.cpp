/*
 * Picks one of two stored strings by the profile's language, English without a profile.
 */
#include "tutorial/LenguageAuxiliar.h"

#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

void LenguageAuxiliar::Init() {
  auto* t = GetComponent<ui::Text>();
  if (!t) return;
  t->text = !Game_Manager::instance || Game_Manager::instance->EN ? english : spanish;
}

}  // namespace wb
