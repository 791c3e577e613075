/*
 * Keeps its own copy of one profile flag, touching the two faces only when they disagree with it.
 * Without a profile, clicks still flip the display.
 */
#include "menus/MusciButton.h"

#include "platform/GameObject.h"
#include "profile/Game_Manager.h"

namespace wb {

void MusciButton::Start() {
  if (Game_Manager* p = Game_Manager::instance.get()) mute = isSound ? p->sound : p->music;
}

void MusciButton::Update() {
  if (On && On->activeSelf() != mute) On->SetActive(mute);
  if (Off && Off->activeSelf() == mute) Off->SetActive(!mute);
}

void MusciButton::Click() {
  mute = !mute;
  Game_Manager* p = Game_Manager::instance.get();
  if (!p) return;
  (isSound ? p->sound : p->music) = mute;
}

}  // namespace wb
