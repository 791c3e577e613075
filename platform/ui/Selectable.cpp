/*
 * Keeps the interaction state of a focusable control, tints its graphic to match and finds where
 * the focus goes from it. Pointer and selection events set flags; currentState derives one state
 * from them, and RefreshState turns that state into a colour fade. Between OnEnable and OnDisable
 * the control is registered with UiSystem, which refreshes its tint each frame and offers it as a
 * neighbour to others. FindAutomatic compares window rects, so its answer is as fresh as the last
 * layout.
 */
#include "platform/ui/Selectable.h"

#include <limits>

#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

namespace {
Vector2 DirectionOf(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    default: return {0, -1};
  }
}

// Alpha is scaled along with rgb and nothing is clamped: an alpha of 0.5 with a multiplier of 2
// becomes 1.
Color Scaled(Color c, float m) { return {c.r * m, c.g * m, c.b * m, c.a * m}; }
}  // namespace

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  rect_ = GetComponent<RectTransform>();
}

void Selectable::OnEnable() {
  UiSystem& ui = UiSystem::Get();
  ui.Register(this);
  // Switched back on while still the focused object (a window reopened): show it so.
  selected_ = ui.eventSystem().currentSelectedGameObject() == gameObject();
  RefreshState(true);
}

void Selectable::OnDisable() {
  // Find, unlike Get, does not create the system, so switching off during teardown cannot bring it
  // back.
  if (auto* s = UiSystem::Find()) s->Unregister(this);
  pointerDown_ = pointerInside_ = false;
  // Stays the event system's selected object (the game decides where the focus
  // goes next), but shows normal while off.
  selected_ = false;
  if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Scaled(colors.normalColor, colors.colorMultiplier), 0);
  stateShown_ = false;
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  RectTransform* rt = rect_.get();
  // Once laid out, the rect holds the combined answer of the canvas groups above it; before the
  // first layout CanvasGroup is asked directly.
  return rt && rt->layoutFrame() >= 0 ? rt->interactableInLayout() : CanvasGroup::AllowsInteraction(gameObject());
}

SelectionState Selectable::currentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // The order of these tests is the priority. A press dragged off the control stops showing
  // Pressed but keeps pointerDown_, so it shows again when the pointer returns.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) {
  SelectionState s = currentState();
  // This runs each frame, so an unchanged state must not request the same fade again.
  if (stateShown_ && s == shownState_ && !instant) return;
  shownState_ = s;
  stateShown_ = true;
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = s == SelectionState::Disabled      ? colors.disabledColor
            : s == SelectionState::Pressed     ? colors.pressedColor
            : s == SelectionState::Selected    ? colors.selectedColor
            : s == SelectionState::Highlighted ? colors.highlightedColor
                                               : colors.normalColor;
  g->CrossFadeColor(Scaled(c, colors.colorMultiplier), instant ? 0 : colors.fadeDuration);
}

Selectable* Selectable::Find(MoveDirection dir) {
  const Navigation& n = navigation;
  switch (n.mode) {
    case NavigationMode::None: return nullptr;
    case NavigationMode::Explicit:
      switch (dir) {
        case MoveDirection::Up: return n.selectOnUp.get();
        case MoveDirection::Down: return n.selectOnDown.get();
        case MoveDirection::Left: return n.selectOnLeft.get();
        default: return n.selectOnRight.get();
      }
    case NavigationMode::Horizontal:
      if (dir == MoveDirection::Up || dir == MoveDirection::Down) return nullptr;
      break;
    case NavigationMode::Vertical:
      if (dir == MoveDirection::Left || dir == MoveDirection::Right) return nullptr;
      break;
    default: break;
  }
  return FindAutomatic(DirectionOf(dir));
}

// Scores each candidate by how well it lies in `direction` from the point on
// this control's edge, over its squared distance: near and straight ahead wins.
Selectable* Selectable::FindAutomatic(Vector2 direction) {
  RectTransform* rt = rect_.get();
  if (!rt) return nullptr;
  const UiRect& r = rt->windowRect();
  Vector2 half = r.size * 0.5f;
  Vector2 from = r.center() + Vector2(direction.x * half.x, direction.y * half.y);
  Selectable* best = nullptr;
  // Accepted scores are positive, so the first candidate that passes the tests beats this start
  // value.
  float bestScore = -std::numeric_limits<float>::infinity();
  for (Selectable* s : UiSystem::Get().selectables()) {
    if (s == this || !s->IsInteractable() || s->navigation.mode == NavigationMode::None) continue;
    RectTransform* other = s->rect_.get();
    if (!other) continue;
    Vector2 v = other->windowRect().center() - from;
    float dot = v.x * direction.x + v.y * direction.y;
    // Drops controls behind or exactly level with the edge, and keeps a zero distance out of the
    // division below.
    if (dot <= 0) continue;
    // Moving right, a centre at (100, 0) from the edge scores 100 / 10000 = 0.01, while one at
    // (100, 100) scores 100 / 20000 = 0.005 and loses.
    float score = dot / (v.x * v.x + v.y * v.y);
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnMove(MoveDirection dir) {
  // A neighbour switched off is passed over in the same direction (a few at most).
  Selectable* next = Find(dir);
  // Each hop follows the skipped control's own navigation. The limit also ends the walk when
  // explicit links between inactive controls form a loop.
  for (int hops = 0; next && !next->isActiveAndEnabled() && hops < 4; ++hops) next = next->Find(dir);
  if (next && next->isActiveAndEnabled()) EventSystem::current().SetSelectedGameObject(next->gameObject());
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  pointerInside_ = true;
  EventSystem::current().SetSelectedGameObject(gameObject());
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  // Cleared without asking IsInteractable, so a control locked during a press does not stay
  // pressed.
  pointerDown_ = false;
  RefreshState();
}

}  // namespace wb::ui
