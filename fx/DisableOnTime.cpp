/*
 * Switches its object off by a timer begun at each enable; Flash toggles the object to begin
 * another.
 */
#include "fx/DisableOnTime.h"

#include "platform/GameObject.h"

namespace wb {

void DisableOnTime::Flash(GameObject* flash) {
  if (!flash) return;
  flash->SetActive(false);
  flash->SetActive(true);
}

void DisableOnTime::OnEnable() { Invoke(&DisableOnTime::_DisableOnTime, kShownFor); }

void DisableOnTime::_DisableOnTime() { gameObject()->SetActive(false); }

}  // namespace wb
