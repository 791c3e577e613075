#pragma once
// Root of a screen-space UI tree. Laid out in units of a reference
// resolution (1920 x 1080) scaled to the window: the scale factor blends
// between fitting the width and fitting the height (matchWidthOrHeight 0
// width, 1 height, geometrically), so one layout serves a 2400 x 1080 phone
// and a 1280 x 720 desktop window. Higher sortOrder draws on top.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/SafeArea.h"

namespace wb::ui {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;
  // The player's comfort: a size multiplier on top of the fit (0.75..1.5), and
  // a margin in window pixels kept clear on every side (notches, rounded
  // corners). The scale shrinks back as far as needed for the layout to keep
  // at least minimumSize units inside the margins, so a large scale on a small
  // window still fits.
  // With deviceSafeArea each edge keeps clear the larger of that margin and
  // the device's own inset there (a notch on one side).
  float userScale = 1;
  float safeInset = 0;
  bool deviceSafeArea = false;
  Vector2 minimumSize{0, 0};

  // Window pixels per canvas unit for a window of that size.
  float ScaleFactorFor(int windowWidth, int windowHeight) const;
  float scaleFactor() const { return scaleFactor_; }
  // The scale and margin applied for a window of that size.
  float ComfortScaleFor(int windowWidth, int windowHeight, const EdgeInsets& device = {}) const;
  EdgeInsets InsetsFor(int windowWidth, int windowHeight, const EdgeInsets& device = {}) const;

  // A world point seen through `viewProjection` -> reference pixels (origin
  // bottom left); z > 0 in front of the camera. For labels over 3D objects.
  static Vector3 WorldToScreenPoint(const Matrix4& viewProjection, const Vector3& world);
  // Reference pixels -> this canvas's units from its bottom left (for
  // anchoredPosition of a child anchored at the bottom left).
  Vector2 ScreenToCanvas(Vector2 referencePixels) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  float scaleFactor_ = 1;
  Vector2 window_{1920, 1080};
  EdgeInsets inset_;
};

}  // namespace wb::ui
