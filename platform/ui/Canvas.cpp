/*
 * Converts between window, reference and canvas units, and keeps the canvas registered with
 * UiSystem while enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

float Canvas::ScaleFactorFor(int w, int h) const {
  if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blending logarithms gives a geometric mean: 2400 x 1080 against 1920 x 1080 at 0.5 mixes 1.25
  // and 1 into about 1.118.
  float logW = std::log2(w / referenceResolution.x);
  float logH = std::log2(h / referenceResolution.y);
  float t = Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(logW + (logH - logW) * t);
}

Vector3 Canvas::WorldToScreenPoint(const Matrix4& vp, const Vector3& world) {
  Vector4 clip = vp * Vector4(world, 1);
  // Keeps a point in the camera's plane from dividing by zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  Vector2 ndc{clip.x / w, clip.y / w};
  return {(ndc.x * 0.5f + 0.5f) * kReferenceScreen.x, (ndc.y * 0.5f + 0.5f) * kReferenceScreen.y, clip.w};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
  Vector2 window = p / kReferenceScreen * window_;
  return window / (scaleFactor_ > 0 ? scaleFactor_ : 1);
}

void Canvas::OnEnable() { UiSystem::Get().Register(this); }
void Canvas::OnDisable() {
  if (auto* s = UiSystem::Find()) s->Unregister(this);
}

}  // namespace wb::ui
