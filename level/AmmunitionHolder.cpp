/*
 * Reads the count back from the displayed text each frame and bumps the icon on a rise.
 */
#include "level/AmmunitionHolder.h"

#include <cstdlib>

#include "platform/animation/Animator.h"
#include "platform/ui/Text.h"

namespace wb {

void AmmunitionHolder::Start() {
  if (!anim) anim = GetComponent<Animator>();
}

void AmmunitionHolder::Update() {
  if (!text) return;
  int shown = static_cast<int>(std::strtol(text->text.c_str(), nullptr, 10));
  // savedArrow defaults to 0, so a positive first count bumps too.
  if (shown > savedArrow && anim) anim->Play("GetCoin", 0);
  savedArrow = shown;
  actualArrows = static_cast<float>(shown);
}

}  // namespace wb
