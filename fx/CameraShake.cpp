/*
 * Shakes the drawn view with a wobble that dies away. Kick only raises a strength held between 0
 * and 1; LateUpdate wears it down, turns the view by it and restores identity at zero. OnDisable
 * clears both at once, so no tilt is left behind.
 */
#include "fx/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"

namespace wb {

Ref<CameraShake> CameraShake::instance;

void CameraShake::Awake() { instance = this; }

void CameraShake::Start() {
  if (!target) target = GetComponent<Camera>();
  if (!target) Log::Once("CameraShake.camera", "camera shake without a camera; kicks show nothing");
}

void CameraShake::OnDestroy() {
  // A newer shake may already have taken instance in its Awake; that one must stay.
  if (instance.get() == this) instance = nullptr;
}

void CameraShake::OnDisable() {
  strength_ = 0;
  if (target) target->viewTurn = Quat::identity;
}

void CameraShake::Kick(float strength) { strength_ = std::min(1.0f, strength_ + std::max(0.0f, strength)); }

void CameraShake::LateUpdate() {
  if (!target || (strength_ <= 0 && target->viewTurn == Quat::identity)) return;
  // Real time: a shake that began just before a pause still settles.
  const float dt = Time::unscaledDeltaTime();
  strength_ = std::max(0.0f, strength_ - config.decay * dt);
  if (strength_ <= 0) {
    target->viewTurn = Quat::identity;
    clock_ = 0;
    return;
  }
  clock_ += dt * config.speed;
  // Squared: a strong kick jolts, its tail fades softly.
  const float amount = config.maxDegrees * strength_ * strength_;
  // The two sines reach at most 1 + 0.5, so dividing by 1.5 keeps the turn within amount: strength
  // 0.5 gives at most 2.2 * 0.25 = 0.55 degrees.
  const float pitch = amount * (std::sin(clock_) + 0.5f * std::sin(2.3f * clock_ + 1.1f)) / 1.5f;
  const float yaw = amount * (std::sin(1.3f * clock_ + 2.0f) + 0.5f * std::sin(2.9f * clock_)) / 1.5f;
  const float roll = 0.5f * amount * std::sin(0.9f * clock_ + 0.4f);
  target->viewTurn = Quat::Euler(pitch, yaw, roll);
}

}  // namespace wb
