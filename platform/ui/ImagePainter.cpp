/*
 * Draws anti-aliased shapes and gradients into RGBA byte pictures whose colour is not
 * premultiplied by alpha. Rectangles, circles and rings describe themselves as signed distances,
 * which FillSdf turns into coverage; stars become polygons, whose coverage is counted from
 * samples. Soft edges end in Blend, which checks bounds itself, while Put and FillRow write
 * directly and rely on their callers for valid coordinates. Shape and gradient calls touch the
 * picture once after drawing; Blend on its own does not.
 */
#include "platform/ui/ImagePainter.h"

#include <algorithm>
#include <cmath>

namespace wb::ui {

namespace {

// Rounds to nearest like lround, without the library call: most of the time
// of painting a picture such as a level's thumbnail.
std::uint8_t ToByte(float v) {
  // Written so that NaN fails the first comparison and becomes 0.
  v = v > 0 ? (v < 1 ? v : 1) : 0;
  // The cast truncates, so the added half does the rounding: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<std::uint8_t>(static_cast<int>(v * 255 + 0.5f));
}

struct Rgba {
  std::uint8_t b[4];
};

Rgba Bytes(const Color& c) { return {{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}}; }

void Put(std::uint8_t* p, Rgba v) { p[0] = v.b[0], p[1] = v.b[1], p[2] = v.b[2], p[3] = v.b[3]; }

// Both x0 and x1 are included.
void FillRow(wb::Image& img, int y, int x0, int x1, Rgba v) {
  std::uint8_t* p = img.pixel(x0, y);
  for (int x = x0; x <= x1; ++x, p += 4) Put(p, v);
}

// Calls f(x, y, distance) for pixels around a shape given by a signed distance
// (negative inside); coverage is a one-pixel ramp across the edge.
template <class Sdf>
void FillSdf(wb::Image& img, float x0, float y0, float x1, float y1, const Color& c, Sdf sdf) {
  // One pixel wider than the shape on each side to hold the edge ramp, then clamped to the
  // picture; a shape wholly outside leaves the loops empty.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - 1))), iy0 = std::max(0, static_cast<int>(std::floor(y0 - 1)));
  int ix1 = std::min(img.width - 1, static_cast<int>(std::ceil(x1 + 1)));
  int iy1 = std::min(img.height - 1, static_cast<int>(std::ceil(y1 + 1)));
  // Fully covered pixels of an opaque colour are written, not blended. The
  // distance changes by at most one a pixel, so a pixel far inside (or far
  // out) vouches for its neighbours along the row without asking again.
  const bool opaque = c.a >= 1;
  const Rgba solid = Bytes(c);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1;) {
      const float d = sdf(x + 0.5f, y + 0.5f);
      // At d = -5.2 this is 1 + 4 = 5 pixels: the last is still at -1.2 or deeper, while a sixth
      // could reach the ramp. The extra 0.001 leaves room for rounding.
      const int same = 1 + static_cast<int>(std::max(0.0f, std::fabs(d) - 0.501f));
      const int end = std::min(ix1 + 1, x + same);
      if (d >= 0.5f) {
        x = end;
      } else if (d <= -0.5f) {
        for (; x < end; ++x)
          if (opaque)
            Put(img.pixel(x, y), solid);
          else
            ImagePainter::Blend(img, x, y, c, 1);
      } else {
        // The ramp gives half coverage with the edge through the pixel centre (d = 0) and a
        // quarter at d = 0.25.
        ImagePainter::Blend(img, x, y, c, 0.5f - d);
        ++x;
      }
    }
  img.Touch();
}

// Even-odd test: counts the edges crossed by a ray running right from the point. j trails i and
// starts at the last point, which closes the outline.
bool InsidePolygon(const std::vector<Vector2>& pts, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Vector2& a = pts[i];
    const Vector2& b = pts[j];
    // Comparing with > at both ends counts a shared corner once and skips horizontal edges, so the
    // division never meets a zero height.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

ImagePtr ImagePainter::Create(int width, int height, const Color& fill) {
  auto img = std::make_shared<wb::Image>(width, height);
  Clear(*img, fill);
  return img;
}

// Overwrites alpha too, so a transparent colour erases; blending it would change nothing.
void ImagePainter::Clear(wb::Image& img, const Color& c) {
  const Rgba v = Bytes(c);
  for (int y = 0; y < img.height && img.width > 0; ++y) FillRow(img, y, 0, img.width - 1, v);
  img.Touch();
}

void ImagePainter::Blend(wb::Image& img, int x, int y, const Color& c, float coverage) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = img.pixel(x, y);
  float a = Mathf::Clamp01(c.a * coverage);
  if (a >= 1) {
    Put(p, Bytes(c));
    return;
  }
  float da = p[3] / 255.0f;
  // Source-over for straight alpha. Dividing by the resulting alpha keeps the colour undiluted:
  // half-covered red over an empty pixel stays full red with alpha 128.
  float outA = a + da * (1 - a);
  // Nothing on either side: the pixel is left alone and the division by zero avoided.
  if (outA <= 0) return;
  auto mix = [&](float src, std::uint8_t dst) { return (src * a + dst / 255.0f * da * (1 - a)) / outA; };
  p[0] = ToByte(mix(c.r, p[0]));
  p[1] = ToByte(mix(c.g, p[1]));
  p[2] = ToByte(mix(c.b, p[2]));
  p[3] = ToByte(outA);
}

void ImagePainter::FillRect(wb::Image& img, float x, float y, float w, float h, const Color& c) {
  FillRoundedRect(img, x, y, w, h, 0, c);
}

void ImagePainter::FillRoundedRect(wb::Image& img, float x, float y, float w, float h, float radius, const Color& c) {
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  Vector2 centre{x + w * 0.5f, y + h * 0.5f};
  // The box is pulled in by the radius, and subtracting the radius from the distance below grows
  // it back with round corners.
  Vector2 half{w * 0.5f - r, h * 0.5f - r};
  FillSdf(img, x, y, x + w, y + h, c, [&](float px, float py) {
    // Folds the point into one quadrant; the length measures outside the inner box, the min term
    // inside it. For a 10 x 10 box with radius 2 the centre gives q = (-3, -3) and -3 - 2 = -5,
    // the distance to the nearest side.
    Vector2 q = glm::abs(Vector2(px, py) - centre) - half;
    return glm::length(glm::max(q, Vector2(0, 0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  });
}

void ImagePainter::FillCircle(wb::Image& img, float cx, float cy, float radius, const Color& c) {
  FillSdf(img, cx - radius, cy - radius, cx + radius, cy + radius, c,
          [&](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
}

void ImagePainter::StrokeCircle(wb::Image& img, float cx, float cy, float radius, float width, const Color& c) {
  float o = radius + width * 0.5f;
  // Distance from the ring's middle line less half its width: with radius 10 and width 4, a point
  // 9 from the centre gives -1, inside, and one at 13 gives 1, outside.
  FillSdf(img, cx - o, cy - o, cx + o, cy + o, c,
          [&](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - radius) - width * 0.5f; });
}

void ImagePainter::FillStar(wb::Image& img, float cx, float cy, float outer, float inner, int points, const Color& c) {
  points = std::max(2, points);
  std::vector<Vector2> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate every 180 / points degrees, 36 for five tips. As y runs down, -90
    // points up.
    float a = (-90 + 180.0f * i / points) * Mathf::Deg2Rad;
    float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  FillPolygon(img, pts, c);
}

void ImagePainter::FillPolygon(wb::Image& img, const std::vector<Vector2>& pts, const Color& c) {
  if (pts.size() < 3) return;
  Vector2 mn = pts[0], mx = pts[0];
  for (const auto& p : pts) mn = glm::min(mn, p), mx = glm::max(mx, p);
  int x0 = std::max(0, static_cast<int>(std::floor(mn.x))), y0 = std::max(0, static_cast<int>(std::floor(mn.y)));
  int x1 = std::min(img.width - 1, static_cast<int>(std::ceil(mx.x))), y1 = std::min(img.height - 1, static_cast<int>(std::ceil(mx.y)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += InsidePolygon(pts, x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
      if (hits) Blend(img, x, y, c, hits / 16.0f);
    }
  img.Touch();
}

void ImagePainter::LinearGradient(wb::Image& img, const Color& from, const Color& to, bool vertical) {
  if (img.width <= 0 || img.height <= 0) return;
  if (vertical) {
    // Dividing by height - 1 makes the last row exactly `to`: three rows get 0, 0.5 and 1. A
    // single row takes `from`.
    for (int y = 0; y < img.height; ++y)
      FillRow(img, y, 0, img.width - 1, Bytes(Color::Lerp(from, to, img.height > 1 ? y / float(img.height - 1) : 0)));
  } else {
    // Rows are identical, so only the first is computed and the others are copied from it.
    for (int x = 0; x < img.width; ++x)
      Put(img.pixel(x, 0), Bytes(Color::Lerp(from, to, img.width > 1 ? x / float(img.width - 1) : 0)));
    const std::size_t row = static_cast<std::size_t>(img.width) * 4;
    for (int y = 1; y < img.height; ++y) std::copy_n(img.pixel(0, 0), row, img.pixel(0, y));
  }
  img.Touch();
}

void ImagePainter::RadialGradient(wb::Image& img, float cx, float cy, float radius, const Color& inner, const Color& outer) {
  if (radius <= 0) return;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      // The disc is cut off here without a coverage ramp; its edge is soft only if `outer` fades
      // to transparent.
      if (d > 1) continue;
      Blend(img, x, y, Color::Lerp(inner, outer, d), 1);
    }
  img.Touch();
}

}  // namespace wb::ui
