/*
 * Links a graphic to its RectTransform and runs the tint multiplied into its vertex colours.
 * CrossFadeColor records start, target and duration, then registers with the UI system; UpdateTint
 * advances the fade. A `fadeDuration_` above zero means it is still running.
 */
#include "platform/ui/Graphic.h"

#include "platform/Log.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

void Graphic::OnEnable() {
  rect_ = GetComponent<RectTransform>();
  if (!rect_) {
    Log::Once("graphic-no-rect:" + name(), "UI graphic on '" + name() + "' has no RectTransform; not drawn");
    return;
  }
  if (!rect_->graphic_) rect_->graphic_ = this;
  // CrossFadeColor does not register a disabled graphic, so its pending fade is registered here.
  if (fading()) UiSystem::Get().MarkFading(this);
}

void Graphic::OnDisable() {
  if (rect_ && rect_->graphic_ == this) rect_->graphic_ = nullptr;
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
  // Asking again for the same target must not restart a running fade from time zero.
  if (target == tintTo_ && (fadeDuration_ > 0 || tint_ == target)) return;
  tintFrom_ = tint_;
  tintTo_ = target;
  fadeTime_ = 0;
  fadeDuration_ = duration;
  if (duration <= 0) tint_ = target;
  else if (isActiveAndEnabled()) UiSystem::Get().MarkFading(this);
}

void Graphic::UpdateTint(float dt) {
  if (fadeDuration_ <= 0) {
    tint_ = tintTo_;
    return;
  }
  fadeTime_ += dt;
  float t = Mathf::Clamp01(fadeTime_ / fadeDuration_);
  tint_ = Color::Lerp(tintFrom_, tintTo_, t);
  if (t >= 1) fadeDuration_ = 0;
}

Color Graphic::VertexColor(const Color& base, float alpha) const {
  return {base.r * color.r * tint_.r, base.g * color.g * tint_.g, base.b * color.b * tint_.b,
          base.a * color.a * tint_.a * alpha};
}

}  // namespace wb::ui
