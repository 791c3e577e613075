#pragma once
// Small procedural drawing into a picture, for icons and level thumbnails:
// filled shapes with soft (anti-aliased) edges, blended over what is there,
// and gradients. Pixel coordinates, origin at the top left, y down.
#include <vector>

#include "platform/Image.h"
#include "platform/Math.h"

namespace wb::ui {

struct ImagePainter {
  static ImagePtr Create(int width, int height, const Color& fill = {0, 0, 0, 0});
  static void Clear(wb::Image& img, const Color& c);
  static void FillRect(wb::Image& img, float x, float y, float w, float h, const Color& c);
  static void FillRoundedRect(wb::Image& img, float x, float y, float w, float h, float radius, const Color& c);
  static void FillCircle(wb::Image& img, float cx, float cy, float radius, const Color& c);
  static void StrokeCircle(wb::Image& img, float cx, float cy, float radius, float width, const Color& c);
  // A star with `points` tips; the first tip points up.
  static void FillStar(wb::Image& img, float cx, float cy, float outerRadius, float innerRadius, int points, const Color& c);
  // Any simple polygon (even-odd rule), 4 x 4 samples per pixel.
  static void FillPolygon(wb::Image& img, const std::vector<Vector2>& points, const Color& c);
  // Replaces every pixel: top to bottom, or left to right.
  static void LinearGradient(wb::Image& img, const Color& from, const Color& to, bool vertical = true);
  // Blends a disc fading from `inner` at the centre to `outer` at the radius.
  static void RadialGradient(wb::Image& img, float cx, float cy, float radius, const Color& inner, const Color& outer);
  // Source-over blend of one pixel with coverage 0..1.
  static void Blend(wb::Image& img, int x, int y, const Color& c, float coverage);
};

}  // namespace wb::ui
