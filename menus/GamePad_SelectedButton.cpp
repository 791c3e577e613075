/*
 * Update compares the event system's focused object with this button and either steps the pulse or
 * eases the scale back to the one saved in Start.
 */
#include "menus/GamePad_SelectedButton.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"

namespace wb {

void GamePad_SelectedButton::Start() {
  initScale = transform()->localScale();
  if (!button) button = GetComponentInChildren<ui::Selectable>(true);
}

void GamePad_SelectedButton::Update() {
  Transform& t = *transform();
  const Vector3 scale = t.localScale();
  for (auto& s : shadows) {
    if (!s) continue;
    bool grown = Vec3::Magnitude(scale) > Vec3::Magnitude(Vec3::one);
    // At scale 1.1 and a modifier of 2 the shadow is offset by 0.2; at normal size or below it is
    // 0.
    s->effectDistance = grown ? Vector2{X_modifier * (scale.x - 1), Y_modifier * (scale.y - 1)} : Vector2{0, 0};
  }
  if (button && ui::EventSystem::current().currentSelectedGameObject() == button->gameObject()) {
    pulse.Step(t, initScale);
    return;
  }
  const bool paused = Time::timeScale() == 0;
  // With time stopped the size snaps back at once instead of easing.
  t.SetLocalScale(paused ? initScale : Vec3::MoveTowards(scale, initScale, pulse.speed / 6));
  // Resetting the cycle makes the next focus start with growth.
  pulse.timeIndex = 0;
  pulse.grow = true;
}

}  // namespace wb
