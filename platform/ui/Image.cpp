#include "platform/ui/Image.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/UiMeshBuilder.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

namespace {

// The rect shrunk to the picture's aspect, centred.
UiRect FitAspect(UiRect r, const wb::Image& pic, const Vector4& part) {
  if (pic.empty() || part.z <= 0 || part.w <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
  float want = static_cast<float>(pic.width) * part.z / (static_cast<float>(pic.height) * part.w);
  float have = r.size.x / r.size.y;
  Vector2 size = have > want ? Vector2(r.size.y * want, r.size.y) : Vector2(r.size.x, r.size.x / want);
  return {r.min + (r.size - size) * 0.5f, size};
}

// Point on the border of the square [-1, 1]^2 in direction `degrees`.
Vector2 SquareBorder(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::cos(a), std::sin(a)};
  float m = std::max(std::fabs(d.x), std::fabs(d.y));
  return d / m;
}

}  // namespace

Vector2 Image::Uv(Vector2 uv) const {
  if (solid_) return {Font::kSolidUv, Font::kSolidUv};
  return {uvRect.x + uv.x * uvRect.z, uvRect.y + uv.y * uvRect.w};
}

void Image::Populate(UiMeshBuilder& mesh, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  UiRect r = rt->windowRect();
  if (sprite && preserveAspect) r = FitAspect(r, *sprite, uvRect);
  if (r.size.x <= 0 || r.size.y <= 0) return;
  Color c = VertexColor({1, 1, 1, 1}, alpha);
  // Solid colour samples the font atlas's covered spot, so it batches with texts.
  solid_ = !sprite;
  if (solid_)
    mesh.SetPicture(mesh.fontAtlas(), true);
  else
    mesh.SetPicture(sprite.get(), false);
  if (type == ImageType::Simple || fillAmount >= 1) {
    mesh.Quad(r.min, r.max(), Uv({0, 0}), Uv({1, 1}), c);
    return;
  }
  if (fillAmount <= 0) return;
  if (fillMethod == FillMethod::Radial360)
    PopulateRadial(mesh, r, c);
  else
    PopulateBar(mesh, r, c);
}

void Image::PopulateBar(UiMeshBuilder& mesh, UiRect r, const Color& c) {
  float f = Mathf::Clamp01(fillAmount);
  // uv runs left to right and top to bottom; window y runs up.
  Vector2 mn = r.min, mx = r.max();
  Vector2 uvTL{0, 0}, uvBR{1, 1};
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == OriginRight) {
      mn.x = mx.x - r.size.x * f;
      uvTL.x = 1 - f;
    } else {
      mx.x = mn.x + r.size.x * f;
      uvBR.x = f;
    }
  } else {
    if (fillOrigin == OriginTop) {
      mn.y = mx.y - r.size.y * f;
      uvBR.y = f;
    } else {
      mx.y = mn.y + r.size.y * f;
      uvTL.y = 1 - f;
    }
  }
  mesh.Quad(mn, mx, Uv(uvTL), Uv(uvBR), c);
}

// A fan from the centre: the sweep is measured in the rect's own normalised
// square, so a quarter fill is exactly one quadrant whatever the aspect.
void Image::PopulateRadial(UiMeshBuilder& mesh, UiRect r, const Color& c) {
  static constexpr float kStart[] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[fillOrigin & 3];
  float sweep = 360 * Mathf::Clamp01(fillAmount) * (fillClockwise ? -1.0f : 1.0f);
  auto toWindow = [&](Vector2 sq) { return r.center() + sq * (r.size * 0.5f); };
  auto toUv = [this](Vector2 sq) { return Uv({(sq.x + 1) * 0.5f, (1 - sq.y) * 0.5f}); };
  std::uint32_t centre = mesh.Vertex(r.center(), Uv({0.5f, 0.5f}), c);
  Vector2 prev = SquareBorder(start);
  std::uint32_t prevIndex = mesh.Vertex(toWindow(prev), toUv(prev), c);
  float end = start + sweep;
  float dir = sweep < 0 ? -1.0f : 1.0f;
  // Corners lie at odd multiples of 45 degrees; step corner to corner, then to the end.
  float next = (std::floor((start - 45) / 90) + (dir > 0 ? 1 : 0)) * 90 + 45;
  if (next == start) next += 90 * dir;
  for (int guard = 0; guard < 6; ++guard) {
    bool last = dir > 0 ? next >= end : next <= end;
    float a = last ? end : next;
    Vector2 p = SquareBorder(a);
    std::uint32_t idx = mesh.Vertex(toWindow(p), toUv(p), c);
    mesh.Triangle(centre, prevIndex, idx);
    prevIndex = idx;
    if (last) break;
    next += 90 * dir;
  }
}

}  // namespace wb::ui
