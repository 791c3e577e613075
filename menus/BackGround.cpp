/*
 * Start keeps the image's colour but makes it transparent; each fade call then changes only the
 * opacity, by a fraction of the remaining gap.
 */
#include "menus/BackGround.h"

#include "platform/Time.h"
#include "platform/ui/Image.h"

namespace wb {

void BackGround::Start() {
  image_ = GetComponent<ui::Image>();
  if (!image_) return;
  color = image_->color;
  image_->color.a = 0;
}

void BackGround::FadeTowards(float target) {
  if (image_) image_->color = Color{color.r, color.g, color.b, index};
  index = Mathf::Lerp(index, target, Time::deltaTime() * speed);
}

}  // namespace wb
