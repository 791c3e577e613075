/*
 * Scrolls by writing the content's anchoredPosition, whether the move comes from a drag, the
 * wheel, a scroll bar or the per-frame update. UpdateBounds refreshes view_ and content_, which
 * the offset, normalized position and bar code read, so it has to run before them. A drag places
 * the content directly; LateUpdate springs or coasts it when no drag is on, measures the drag's
 * velocity, and passes movement on to the bars and listeners.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

namespace {
// Turns an overshoot into a displacement that grows ever more slowly and stays below viewSize,
// with the same sign. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
Vector2 SafeScale(Vector2 s) { return {s.x != 0 ? s.x : 1, s.y != 0 ? s.y : 1}; }
}  // namespace

RectTransform* ScrollRect::view() const {
  return viewport ? viewport.get() : GetComponent<RectTransform>();
}

bool ScrollRect::Ready() const {
  if (content && view()) return true;
  Log::Once("scrollrect-content:" + name(), "ScrollRect on '" + name() + "' has no content; it does not scroll");
  return false;
}

void ScrollRect::Start() {
  HookScrollbars();
  // Without this, content placed away from (0, 0) would look moved in the first LateUpdate.
  if (content) prevPosition_ = content->anchoredPosition;
}

// The bars drive the view; the guard stops the view's own updates echoing back.
// Bars may be set after the first frame, so this runs every frame.
void ScrollRect::HookScrollbars() {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    // hooked_ remembers the bar that already has a listener, so the per-frame call adds no second
    // one while the bar stays the same.
    if (!bars[a] || hooked_[a].get() == bars[a]) continue;
    hooked_[a] = bars[a];
    Ref<ScrollRect> self(this);
    bars[a]->onValueChanged.AddListener([self, a](float v) {
      if (ScrollRect* s = self.get(); s && !s->syncing_ && s->hooked_[a].get() == s->scrollbar(a)) s->SetNormalizedAxis(v, a);
    });
  }
}

void ScrollRect::UpdateBounds() {
  RectTransform* c = content.get();
  RectTransform* v = view();
  // Dividing window pixels by the content's scale puts both rectangles in content units, which can
  // then be compared with anchoredPosition.
  Vector2 scale = SafeScale(c->unitScale());
  view_ = {v->windowRect().min / scale, v->windowRect().max() / scale};
  // The window rectangles date from the last layout. Adding the movement since then keeps the
  // bounds right when the content moves several times within a frame.
  Vector2 shift = c->anchoredPosition - c->laidOutAnchored_;
  content_ = {c->windowRect().min / scale + shift, c->windowRect().max() / scale + shift};
  // Content smaller than the view acts as if as large, placed by its pivot.
  for (int a = 0; a < 2; ++a) {
    float excess = view_.size()[a] - content_.size()[a];
    if (excess > 0) {
      // The pivot decides which side stays put: content 0..100 with pivot 0 in a view 300 wide has
      // excess 200, so the centre becomes 50 + 100 = 150 and the bounds 0..300, keeping the low
      // edge.
      float centre = (content_.min[a] + content_.max[a]) * 0.5f - excess * (c->pivot[a] - 0.5f);
      content_.min[a] = centre - view_.size()[a] * 0.5f;
      content_.max[a] = centre + view_.size()[a] * 0.5f;
    }
  }
}

// Returns the correction that closes the gap between content and view edge after a further move by
// delta, or zero if there is none. With view 0..100, content 0..300 and delta 20, minOffset is
// -20, which takes the move back. UpdateBounds makes the content at least as large as the view, so
// at most one edge per axis can have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType == MovementType::Unrestricted) return offset;
  bool enabled[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!enabled[a]) continue;
    float minOffset = view_.min[a] - (content_.min[a] + delta[a]);
    float maxOffset = view_.max[a] - (content_.max[a] + delta[a]);
    if (minOffset < -0.001f)
      offset[a] = minOffset;
    else if (maxOffset > 0.001f)
      offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.get();
  // A switched-off axis keeps its coordinate whatever the caller asks for.
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
  if (!Ready()) return {0, 0};
  UpdateBounds();
  Vector2 out{0, 0};
  for (int a = 0; a < 2; ++a) {
    float hidden = content_.size()[a] - view_.size()[a];
    // The share of the hidden length lying before the view: view 0..100 and content -50..250 give
    // 50 / 200 = 0.25. With nothing hidden the division is avoided and the result is 0 or 1.
    out[a] = hidden > 0.001f ? (view_.min[a] - content_.min[a]) / hidden : (view_.min[a] > content_.min[a] ? 1.0f : 0.0f);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float v, int axis) {
  if (!Ready()) return;
  UpdateBounds();
  float hidden = content_.size()[axis] - view_.size()[axis];
  // The inverse of normalizedPosition: with 200 hidden and the view starting at 0, v = 0.25 puts
  // the content's low edge at -50.
  float targetMin = view_.min[axis] - v * hidden;
  float delta = targetMin - content_.min[axis];
  if (std::fabs(delta) < 0.001f) return;
  Vector2 p = content->anchoredPosition;
  p[axis] += delta;
  content->anchoredPosition = p;
  // Otherwise leftover coasting would carry the content away from the position just set.
  velocity[axis] = 0;
  UpdateBounds();
  SyncScrollbars();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SyncScrollbars() {
  syncing_ = true;
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    if (!bars[a]) continue;
    float hidden = content_.size()[a] - view_.size()[a];
    bars[a]->SetSize(content_.size()[a] > 0 ? Mathf::Clamp01(view_.size()[a] / content_.size()[a]) : 1);
    // A stepped bar snaps what it is given; setting it silently keeps the snapped value from being
    // written back and moving the content.
    bars[a]->SetValueWithoutNotify(hidden > 0.001f ? (view_.min[a] - content_.min[a]) / hidden : 0);
  }
  syncing_ = false;
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
  if (!Ready() || !isActiveAndEnabled()) return;
  UpdateBounds();
  // From where the finger went down, so the content follows it exactly.
  pointerStart_ = UiSystem::Get().ReferenceToWindow(e.pressPosition) / SafeScale(content->unitScale());
  // OnDrag measures from this pair of start points for the whole drag, so both must be in content
  // units.
  contentStart_ = content->anchoredPosition;
  velocity = {0, 0};
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
  if (!dragging_ || !Ready()) return;
  UpdateBounds();
  Vector2 cursor = e.windowPosition / SafeScale(content->unitScale());
  Vector2 position = contentStart_ + (cursor - pointerStart_);
  // The position is worked out afresh from the drag's start, so damping does not pile up from
  // event to event. The offset first brings it back to the edge, where Clamped leaves it. Elastic
  // then gives part back: 100 past the edge of a 200 view ends about 43 past it.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Past an edge the content follows less and less, like a rubber band.
    for (int a = 0; a < 2; ++a)
      if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view_.size()[a]);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(float delta) {
  if (!Ready()) return;
  UpdateBounds();
  Vector2 p = content->anchoredPosition;
  // The wheel scrolls vertically when it can, else horizontally.
  if (vertical) p.y -= delta * scrollSensitivity;
  else p.x += delta * scrollSensitivity;
  // Elastic content may overshoot here; LateUpdate pulls it back.
  if (movementType == MovementType::Clamped) p += CalculateOffset(p - content->anchoredPosition);
  SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
  HookScrollbars();
  if (!content || !view()) return;
  float dt = Time::unscaledDeltaTime();
  // dt divides the movement further down, so a frame without time is skipped.
  if (dt <= 0) return;
  UpdateBounds();
  Vector2 offset = CalculateOffset({0, 0});
  Vector2 before = content->anchoredPosition;
  if (!dragging_ && (offset != Vector2(0, 0) || velocity != Vector2(0, 0))) {
    Vector2 p = before;
    bool enabled[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
      if (!enabled[a]) {
        velocity[a] = 0;
        continue;
      }
      // Each axis is handled alone: one past its edge springs back, starting from its current
      // velocity, while the other may still coast.
      if (movementType == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity[a];
        p[a] = Mathf::SmoothDamp(p[a], p[a] + offset[a], speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
        // velocity of 1000 is about 367 after half a second. Below 1 unit per second it is cut to
        // zero, or the tail would go on and on.
        velocity[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
        p[a] += velocity[a] * dt;
      } else {
        velocity[a] = 0;
      }
    }
    if (movementType == MovementType::Clamped) p += CalculateOffset(p - content->anchoredPosition);
    SetContentPosition(p);
  }
  if (dragging_ && inertia) {
    Vector2 fresh = (content->anchoredPosition - prevPosition_) / dt;
    // Blends the measured speed in gradually, 20% at dt = 0.02 and fully from 0.1 up, so the
    // release speed reflects several frames and not just the last one.
    velocity = velocity + (fresh - velocity) * Mathf::Clamp01(dt * 10);
  }
  // Comparing with the previous frame also catches moves made by drags, the wheel or outside code,
  // not only those made above.
  if (content->anchoredPosition != prevPosition_ || before != content->anchoredPosition) {
    SyncScrollbars();
    onValueChanged.Invoke(normalizedPosition());
  }
  prevPosition_ = content->anchoredPosition;
}

}  // namespace wb::ui
