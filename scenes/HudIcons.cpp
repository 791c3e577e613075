/*
 * Paints the head-up display's icons with circles, polygons and rectangles into one sheet of 4 by
 * 4 cells, and points UI images at single cells of it. An icon's enum value fixes its cell,
 * counted along the rows from the first one, and both PaintSheet and SetHudIcon work the cell out
 * from that value, so the two must keep the same arithmetic. The first request for the sheet
 * paints it whole; later requests share the same picture, and choosing an icon afterwards only
 * changes a texture rectangle.
 */
#include "scenes/HudIcons.h"

#include <cmath>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImagePainter.h"

namespace wb {

namespace {

// Pixels along one side of a cell, so the sheet is 512 by 512. The shapes in Paint use pixel
// offsets tuned to this size: changing it alone moves the cell centres but leaves most shapes as
// big as before.
constexpr int kCell = 128;
constexpr int kColumns = 4;
// Four rows of four give 16 cells for 15 icons; a seventeenth icon needs another row.
constexpr int kRows = 4;

using P = ui::ImagePainter;
const Color kWhite{1, 1, 1, 1};
const Color kShade{0.78f, 0.78f, 0.78f, 1};  // darker white: still tints, reads as a rim

// Draws one icon into the cell whose corner is (x0, y0). y grows downwards, so cy - 28 lies above
// the middle. Later shapes cover earlier ones, which makes the order of calls within a case part
// of the picture.
void Paint(Image& img, HudIcon icon, float x0, float y0) {
  const float c = kCell * 0.5f;
  const float cx = x0 + c, cy = y0 + c;
  switch (icon) {
    case HudIcon::Disc:
      P::FillCircle(img, cx, cy, c - 3, kWhite);
      break;
    case HudIcon::Ring:
      P::StrokeCircle(img, cx, cy, c - 12, 16, kWhite);
      break;
    case HudIcon::Star:
      P::FillStar(img, cx, cy + 4, c - 4, (c - 4) * 0.45f, 5, kWhite);
      break;
    case HudIcon::Heart: {
      P::FillCircle(img, cx - 24, cy - 14, 28, kWhite);
      P::FillCircle(img, cx + 24, cy - 14, 28, kWhite);
      P::FillPolygon(img, {{cx - 51, cy - 6}, {cx + 51, cy - 6}, {cx, cy + 52}}, kWhite);
      break;
    }
    case HudIcon::Coin:
      // The shaded disc has radius 58 and the white one 46, which leaves a rim 12 pixels wide.
      P::FillCircle(img, cx, cy, c - 6, kShade);
      P::FillCircle(img, cx, cy, c - 18, kWhite);
      P::FillRoundedRect(img, cx - 8, cy - 30, 16, 60, 6, kShade);
      break;
    case HudIcon::Target:
      P::FillCircle(img, cx, cy, c - 4, kWhite);
      P::FillCircle(img, cx, cy, c - 20, {0.25f, 0.25f, 0.25f, 1});
      P::FillCircle(img, cx, cy, c - 34, kWhite);
      P::FillCircle(img, cx, cy, 12, {0.25f, 0.25f, 0.25f, 1});
      break;
    case HudIcon::Balloon: {
      // An upright oval from stacked discs, a knot and a string.
      for (int i = -3; i <= 3; ++i) {
        // t runs from -1 to 1, moving the centre from cy - 28 to cy + 8, while the radius shrinks
        // from 40 in the middle to about 32 at both ends: that rounds the oval off.
        float t = static_cast<float>(i) / 3.0f;
        P::FillCircle(img, cx, cy - 10 + t * 18, 40 * std::sqrt(1 - 0.35f * t * t), kWhite);
      }
      // The knot's tip at cy + 36 reaches into the lowest disc, which ends near cy + 40, so no gap
      // shows between them.
      P::FillPolygon(img, {{cx - 8, cy + 46}, {cx + 8, cy + 46}, {cx, cy + 36}}, kWhite);
      P::FillRect(img, cx - 2, cy + 46, 4, 16, kShade);
      break;
    }
    case HudIcon::Person:
      P::FillCircle(img, cx, cy - 28, 22, kWhite);
      P::FillRoundedRect(img, cx - 34, cy - 2, 68, 58, 20, kWhite);
      break;
    case HudIcon::Ninja:  // a hooded head, the eye slit dark, a sword behind
      // The sword comes first so that the hood hides its middle.
      P::FillPolygon(img, {{cx + 30, cy - 54}, {cx + 40, cy - 48}, {cx - 30, cy + 54}, {cx - 40, cy + 48}}, kShade);
      P::FillCircle(img, cx, cy, 40, kWhite);
      P::FillRoundedRect(img, cx - 30, cy - 10, 60, 16, 6, {0.2f, 0.2f, 0.2f, 1});
      break;
    case HudIcon::Dynamite:  // a stick with its fuse and spark
      P::FillRoundedRect(img, cx - 18, cy - 20, 36, 76, 8, kWhite);
      P::FillRect(img, cx - 18, cy + 2, 36, 8, kShade);
      P::FillRect(img, cx - 2, cy - 40, 4, 20, kShade);
      P::FillStar(img, cx, cy - 46, 16, 7, 6, kWhite);
      break;
    case HudIcon::Quiver:  // three arrows fanned upwards
      for (int i = -1; i <= 1; ++i) {
        const float x = cx + 26.0f * static_cast<float>(i);
        P::FillRect(img, x - 3, cy - 26, 6, 78, kShade);
        P::FillPolygon(img, {{x - 14, cy - 24}, {x + 14, cy - 24}, {x, cy - 52}}, kWhite);
      }
      break;
    case HudIcon::Gravity:  // an arrow up over a lifted ball
      P::FillPolygon(img, {{cx - 40, cy - 6}, {cx + 40, cy - 6}, {cx, cy - 56}}, kWhite);
      P::FillRect(img, cx - 12, cy - 8, 24, 30, kWhite);
      P::FillCircle(img, cx, cy + 40, 18, kShade);
      break;
    case HudIcon::Dancer:  // a head over a wide skirt, arms up
      P::FillCircle(img, cx, cy - 34, 18, kWhite);
      P::FillPolygon(img, {{cx - 10, cy - 14}, {cx + 10, cy - 14}, {cx + 46, cy + 54}, {cx - 46, cy + 54}}, kWhite);
      P::FillPolygon(img, {{cx - 8, cy - 10}, {cx - 40, cy - 50}, {cx - 30, cy - 56}, {cx, cy - 16}}, kShade);
      P::FillPolygon(img, {{cx + 8, cy - 10}, {cx + 40, cy - 50}, {cx + 30, cy - 56}, {cx, cy - 16}}, kShade);
      break;
    case HudIcon::Archers:  // a bow drawn with its arrow
      for (int a = -75; a <= 75; a += 5) {
        const float r = static_cast<float>(a) * 3.14159265f / 180.0f;
        // The limb is a chain of overlapping discs. At 75 degrees they end near cx - 18 and 50
        // pixels above or below the middle, just where the string's ends are.
        P::FillCircle(img, cx - 6 - 46 * std::cos(r), cy + 52 * std::sin(r), 6, kWhite);
      }
      P::FillRect(img, cx - 19, cy - 50, 2, 100, kShade);
      P::FillRect(img, cx - 36, cy - 3, 86, 6, kShade);
      P::FillPolygon(img, {{cx + 50, cy - 14}, {cx + 50, cy + 14}, {cx + 62, cy}}, kWhite);
      break;
    case HudIcon::Arrow: {  // one arrow flying up and to the right: head, shaft, fletching
      // Along the arrow d = (1, -1) / sqrt 2, across it n = (1, 1) / sqrt 2.
      auto at = [&](float along, float across) {
        const float k = 0.70710678f;
        return Vector2{cx + (along + across) * k, cy + (-along + across) * k};
      };
      P::FillPolygon(img, {at(-60, -4), at(40, -4), at(40, 4), at(-60, 4)}, kShade);
      // The head's back is notched at 40 along the arrow, exactly where the shaft stops, with the
      // barbs swept back to 34.
      P::FillPolygon(img, {at(72, 0), at(34, -20), at(40, 0), at(34, 20)}, kWhite);
      for (float side : {-1.0f, 1.0f})  // two vanes swept back from the shaft
        P::FillPolygon(img, {at(-34, 3 * side), at(-60, 3 * side), at(-72, 22 * side), at(-50, 22 * side)}, kWhite);
      break;
    }
  }
}

ImagePtr PaintSheet() {
  ImagePtr sheet = P::Create(kCell * kColumns, kCell * kRows);
  sheet->name = "hud-icons";
  // Only icons listed here are painted. Their order in the list is free, as the cell comes from
  // the enum value.
  const HudIcon all[] = {HudIcon::Disc,  HudIcon::Ring,     HudIcon::Star,   HudIcon::Heart,
                         HudIcon::Coin,  HudIcon::Target,   HudIcon::Balloon, HudIcon::Person,
                         HudIcon::Ninja, HudIcon::Dynamite, HudIcon::Quiver,  HudIcon::Gravity,
                         HudIcon::Dancer, HudIcon::Archers, HudIcon::Arrow};
  for (HudIcon icon : all) {
    int i = static_cast<int>(icon);
    // For Gravity, value 11, the column is 11 % 4 = 3 and the row 11 / 4 = 2, so its corner is at
    // (384, 256).
    Paint(*sheet, icon, static_cast<float>(i % kColumns * kCell), static_cast<float>(i / kColumns * kCell));
  }
  sheet->Touch();
  return sheet;
}

}  // namespace

const ImagePtr& HudIconSheet() {
  static const ImagePtr sheet = PaintSheet();
  return sheet;
}

void SetHudIcon(ui::Image* image, HudIcon icon) {
  if (!image) return;
  int i = static_cast<int>(icon);
  image->sprite = HudIconSheet();
  // The cell as fractions of the sheet: Coin, value 4, gives {0, 0.25, 0.25, 0.25}. The row's i /
  // kColumns must stay a whole-number division, or the rectangle would start between two rows.
  image->uvRect = {static_cast<float>(i % kColumns) / kColumns, static_cast<float>(i / kColumns) / kRows,
                   1.0f / kColumns, 1.0f / kRows};
  image->preserveAspect = true;
}

}  // namespace wb
