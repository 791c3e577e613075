#pragma once
// How a colour looks to a player with one of the common colour-vision
// deficiencies (full-severity protanopia, deuteranopia, tritanopia; the
// matrices of Machado, Oliveira and Fernandes 2009 on linear RGB), for
// checking that what the game tells apart by colour stays apart.
#include "platform/Image.h"
#include "platform/Math.h"

namespace wb::colourvision {

enum class Sight { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Sight kSights[] = {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia, Sight::Tritanopia};
const char* NameOf(Sight sight);

// sRGB in, sRGB out (alpha kept).
Color Simulate(const Color& srgb, Sight sight);
void Simulate(Image& image, Sight sight);
// CIE76 difference of two sRGB colours (about 2.3 is just noticeable; 25 reads as another colour at a glance).
float Difference(const Color& a, const Color& b);

}  // namespace wb::colourvision
