#include "scenes/HudIcons.h"

#include <cmath>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/ImagePainter.h"

namespace wb {

namespace {

constexpr int kCell = 128;
constexpr int kColumns = 4;
constexpr int kRows = 2;

using P = ui::ImagePainter;
const Color kWhite{1, 1, 1, 1};
const Color kShade{0.78f, 0.78f, 0.78f, 1};  // darker white: still tints, reads as a rim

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
        float t = static_cast<float>(i) / 3.0f;
        P::FillCircle(img, cx, cy - 10 + t * 18, 40 * std::sqrt(1 - 0.35f * t * t), kWhite);
      }
      P::FillPolygon(img, {{cx - 8, cy + 46}, {cx + 8, cy + 46}, {cx, cy + 36}}, kWhite);
      P::FillRect(img, cx - 2, cy + 46, 4, 16, kShade);
      break;
    }
    case HudIcon::Person:
      P::FillCircle(img, cx, cy - 28, 22, kWhite);
      P::FillRoundedRect(img, cx - 34, cy - 2, 68, 58, 20, kWhite);
      break;
  }
}

ImagePtr PaintSheet() {
  ImagePtr sheet = P::Create(kCell * kColumns, kCell * kRows);
  sheet->name = "hud-icons";
  const HudIcon all[] = {HudIcon::Disc, HudIcon::Ring,   HudIcon::Star,    HudIcon::Heart,
                         HudIcon::Coin, HudIcon::Target, HudIcon::Balloon, HudIcon::Person};
  for (HudIcon icon : all) {
    int i = static_cast<int>(icon);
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
  image->uvRect = {static_cast<float>(i % kColumns) / kColumns, static_cast<float>(i / kColumns) / kRows,
                   1.0f / kColumns, 1.0f / kRows};
  image->preserveAspect = true;
}

}  // namespace wb
