#pragma once
// The head-up display's icons, drawn by code on one shared sheet so that a
// screen full of them costs one texture. Painted white where a tint should
// show, so an image's colour picks the final look.
#include "platform/Image.h"

namespace wb {

namespace ui {
class Image;
}

enum class HudIcon { Disc, Ring, Star, Heart, Coin, Target, Balloon, Person,
                     // the power-ups, in table order
                     Ninja, Dynamite, Quiver, Gravity, Dancer, Archers,
                     Arrow };

// The sheet, painted on first use and never changed afterwards.
const ImagePtr& HudIconSheet();
// Shows `icon` on `image` (its colour still tints it).
void SetHudIcon(ui::Image* image, HudIcon icon);

}  // namespace wb
