/*
 * Turns pointer, wheel and focus moves into a value from 0 to 1 and shows it through the handle's
 * anchors. User input goes through SetValue, which snaps, stores, redraws and then notifies;
 * SetValueWithoutNotify lets an owner mirror its own state into the bar. Pointer positions are
 * read against the track's last layout, less the grab offset kept from the press.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/GameObject.h"

namespace wb::ui {

int Scrollbar::axis() const {
  return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
}
bool Scrollbar::reversed() const {
  return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

float Scrollbar::Snap(float v) const {
  v = Mathf::Clamp01(v);
  // With 5 steps, 0.6 becomes round(2.4) / 4 = 0.5.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  return v;
}

void Scrollbar::SetValue(float v) {
  v = Snap(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(v);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Snap(v);
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect.get();
  if (!h) return;
  int a = axis();
  // The handle's low end can travel only 1 - size_, so the handle stays on the track: value 0.5
  // and size 0.2 give anchors 0.4 to 0.6.
  float start = (reversed() ? 1 - value_ : value_) * (1 - size_);
  h->anchorMin[a] = start;
  h->anchorMax[a] = start + size_;
  h->anchorMin[1 - a] = 0;
  h->anchorMax[1 - a] = 1;
}

RectTransform* Scrollbar::track() const {
  if (RectTransform* h = handleRect.get())
    if (Transform* p = h->transform()->parent())
      if (auto* rt = p->gameObject()->GetComponent<RectTransform>()) return rt;
  return GetComponent<RectTransform>();
}

float Scrollbar::ValueAt(const PointerEvent& e) const {
  RectTransform* t = track();
  if (!t) return value_;
  int a = axis();
  float len = t->size()[a];
  float remaining = len * (1 - size_);
  // A handle that fills the track has nowhere to go, so the value stands.
  if (remaining <= 0) return value_;
  float along = t->WindowToLocal(e.windowPosition)[a] - grabOffset_;
  // Undoes UpdateVisuals: on a track of 200 with size 0.2, a pointer at 100 gives (100 - 20) / 160
  // = 0.5.
  float v = (along - len * size_ * 0.5f) / remaining;
  return reversed() ? 1 - v : v;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Grabbing the handle keeps it where it was grabbed; pressing the track jumps there.
  grabOffset_ = 0;
  RectTransform* h = handleRect.get();
  RectTransform* t = track();
  if (h && t && h->windowRect().Contains(e.windowPosition)) {
    int a = axis();
    // Both points are converted to track units, so the offset can be subtracted directly in
    // ValueAt.
    grabOffset_ = t->WindowToLocal(e.windowPosition)[a] - t->WindowToLocal(h->windowRect().center())[a];
    return;
  }
  SetValue(ValueAt(e));
}

void Scrollbar::OnBeginDrag(const PointerEvent&) {}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetValue(ValueAt(e));
}

void Scrollbar::OnScroll(float delta) {
  if (IsInteractable()) SetValue(value_ + delta * moveStep * (axis() == 1 ? 1.0f : -1.0f));
}

void Scrollbar::OnMove(MoveDirection dir) {
  if (!IsInteractable()) return Selectable::OnMove(dir);
  bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
  if (horizontal != (axis() == 0)) return Selectable::OnMove(dir);
  // A stepped bar moves one whole position, since a smaller change could be rounded back to the
  // old value.
  float step = numberOfSteps > 1 ? 1.0f / (numberOfSteps - 1) : moveStep;
  float sign = (dir == MoveDirection::Right || dir == MoveDirection::Up) ? 1.0f : -1.0f;
  // Keeps the handle moving the way that was pressed when the value runs the other way.
  if (reversed()) sign = -sign;
  SetValue(value_ + sign * step);
}

}  // namespace wb::ui
