/*
 * Turns a window size into a canvas scale and edge margins, and maps points from world to
 * reference pixels to canvas units. The comfort scale starts from the plain fit, then shrinks to
 * the room the margins leave. ScreenToCanvas reads the stored window, inset and scale, so its
 * result is only as current as they are.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

// Blending logarithms gives a geometric mean: 2400 x 1080 against 1920 x 1080 at match 0.5 gives
// sqrt(1.25 * 1), about 1.118.
float Canvas::ScaleFactorFor(int w, int h) const {
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * t);
}

EdgeInsets Canvas::InsetsFor(int w, int h, const EdgeInsets& device) const {
  const float margin = std::isfinite(safeInset) && safeInset > 0 ? safeInset : 0;
  EdgeInsets e{margin, margin, margin, margin};
  if (deviceSafeArea) e = Larger(e, device);
  // No edge takes more than a quarter of the screen, whatever a device or setting says.
  const float most = 0.25f * static_cast<float>(std::min(w, h));
  // A 1280 x 720 window caps each edge at 180 pixels, so opposite margins can't use up the window.
  for (float* v : {&e.left, &e.right, &e.top, &e.bottom}) *v = std::isfinite(*v) ? std::clamp(*v, 0.0f, most) : 0;
  return e;
}

float Canvas::ComfortScaleFor(int w, int h, const EdgeInsets& device) const {
  float sf = ScaleFactorFor(w, h);
  float user = std::isfinite(userScale) ? std::clamp(userScale, 0.5f, 2.0f) : 1.0f;
  sf *= user;
  const EdgeInsets e = InsetsFor(w, h, device);
  if (minimumSize.x > 0) sf = std::min(sf, (static_cast<float>(w) - e.left - e.right) / minimumSize.x);
  if (minimumSize.y > 0) sf = std::min(sf, (static_cast<float>(h) - e.top - e.bottom) / minimumSize.y);
  // A zero-sized window with a minimum size would give 0 here; 1 keeps later divisions valid.
  return sf > 0 ? sf : 1;
}

Vector3 Canvas::WorldToScreenPoint(const Matrix4& vp, const Vector3& world) {
  Vector4 clip = vp * Vector4(world, 1);
  float w = clip.w != 0 ? clip.w : 1e-6f;
  Vector2 ndc{clip.x / w, clip.y / w};
  // z is the unmodified clip.w, so callers must check its sign before using x and y.
  return {(ndc.x * 0.5f + 0.5f) * kReferenceScreen.x, (ndc.y * 0.5f + 0.5f) * kReferenceScreen.y, clip.w};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  // Insets are window pixels, so they come off before the division by the scale.
  Vector2 window = p / kReferenceScreen * window_ - Vector2(inset_.left, inset_.bottom);
  return window / (scaleFactor_ > 0 ? scaleFactor_ : 1);
}

void Canvas::OnEnable() { UiSystem::Get().Register(this); }
void Canvas::OnDisable() {
  if (auto* s = UiSystem::Find()) s->Unregister(this);
}

}  // namespace wb::ui
