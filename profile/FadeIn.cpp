/*
 * Eases the overlay's alpha toward zero and switches the object off below 0.05, since each
 * proportional step shrinks near the end.
 */
#include "profile/FadeIn.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace wb {

void FadeIn::Update() {
  if (!image) {
    Log::Once("FadeIn.image", "fade-in overlay without an image; nothing to fade");
    return;
  }
  image->color.a = Mathf::Lerp(image->color.a, 0, Time::deltaTime() * speed);
  if (image->color.a < 0.05f) gameObject()->SetActive(false);
}

}  // namespace wb
