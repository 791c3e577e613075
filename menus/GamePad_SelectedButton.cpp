/*
 * Pulses the button while it has the focus, frames it, and brings it back to its resting scale
 * afterwards. Start records that scale and builds a hidden frame; Update then offsets the shadows,
 * shows or hides the frame, and either steps the pulse or eases back.
 */
#include "menus/GamePad_SelectedButton.h"

#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Shadow.h"

namespace wb {

void GamePad_SelectedButton::Start() {
  initScale = transform()->localScale();
  if (!button) button = GetComponentInChildren<ui::Selectable>(true);
  BuildFrame();
}

// Four bars just outside the button's edges; children of the button, so they
// follow its pulse and draw above its face.
void GamePad_SelectedButton::BuildFrame() {
  // Without a RectTransform frame_ stays null and ShowFrame does nothing.
  if (!GetComponent<ui::RectTransform>()) return;
  ui::RectTransform* holder = ui::RectTransform::Create("FocusFrame", transform());
  holder->Stretch();
  // out is the distance from the button's edge to a bar's centre line. With margin 14 and width 10
  // it is 9, so a bar covers 4 to 14 units outside; the extra length of 2 * m makes the bars meet
  // at the corners.
  const float w = frameWidth, m = frameMargin, out = m - w / 2;
  struct Bar { Vector2 min, max, size, at; };
  const Bar bars[] = {{{0, 1}, {1, 1}, {2 * m, w}, {0, out}},
                      {{0, 0}, {1, 0}, {2 * m, w}, {0, -out}},
                      {{0, 0}, {0, 1}, {w, 2 * m}, {-out, 0}},
                      {{1, 0}, {1, 1}, {w, 2 * m}, {out, 0}}};
  for (const Bar& b : bars) {
    ui::RectTransform* r = ui::RectTransform::Create("Edge", holder->transform());
    r->SetAnchors(b.min, b.max);
    r->sizeDelta = b.size;
    r->anchoredPosition = b.at;
    auto* image = r->gameObject()->AddComponent<ui::Image>();
    image->color = frameColor;
    // The bars must not catch clicks meant for what lies beneath them.
    image->raycastTarget = false;
  }
  frame_ = holder->gameObject();
  frame_->SetActive(false);
}

void GamePad_SelectedButton::ShowFrame(bool on) {
  if (frame_ && frame_->activeSelf() != on) frame_->SetActive(on);
}

void GamePad_SelectedButton::Update() {
  Transform& t = *transform();
  const Vector3 scale = t.localScale();
  for (auto& s : shadows) {
    if (!s) continue;
    bool grown = Vec3::Magnitude(scale) > Vec3::Magnitude(Vec3::one);
    // At scale 1.1 and a modifier of 2 the offset is 0.2; at normal size or below it is zero.
    s->effectDistance = grown ? Vector2{X_modifier * (scale.x - 1), Y_modifier * (scale.y - 1)} : Vector2{0, 0};
  }
  const bool focused = button && ui::EventSystem::current().currentSelectedGameObject() == button->gameObject();
  ShowFrame(focused);
  if (focused) {
    pulse.Step(t, initScale);
    return;
  }
  const bool paused = Time::timeScale() == 0;
  // At time scale 0 the button snaps back at once instead of easing.
  t.SetLocalScale(paused ? initScale : Vec3::MoveTowards(scale, initScale, pulse.speed / 6));
  // Resets the cycle, so the next focus starts by growing.
  pulse.timeIndex = 0;
  pulse.grow = true;
}

}  // namespace wb
