/*
 * Once Init has started it, adds up game time and writes the elapsed share to the ring and the
 * profile entry; when a timed power-up runs out, it clears inUse, which changes the button's face,
 * and destroys its object.
 */
#include "powerups/PowerUpCanvas.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/ui/Image.h"
#include "powerups/PowerUps.h"
#include "profile/ProfileRecords.h"

namespace wb {

void PowerUpCanvas::Init(float t, int power, const ImagePtr& i, bool dinamite) {
  if (icon && i) icon->sprite = i;
  timer = t;
  p = power;
  timeIndex = 0;
  canStart = true;
  isDinamite = dinamite;
}

void PowerUpCanvas::Update() {
  if (!canStart || done_) return;
  PowerUps* manager = PowerUps::instance;
  if (isDinamite && manager && !manager->explote) {
    done_ = true;
    Destroy(gameObject());
    return;
  }
  timeIndex += Time::deltaTime();
  const float elapsed = timeIndex / timer;  // 0 while the timer is infinite
  if (fill) fill->fillAmount = elapsed;
  PowerUps_Manager* entry = PowerUps::Entry(p);
  if (entry) entry->fill = elapsed;
  if (timeIndex > timer) {
    // Set before Destroy so that a further Update would do nothing.
    done_ = true;
    if (entry) entry->inUse = false;
    Destroy(gameObject());
  }
}

}  // namespace wb
