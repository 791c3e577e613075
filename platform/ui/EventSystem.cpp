/*
 * Turns each frame's touches, mouse and navigation input into calls on UI controls. Every finger
 * and the mouse has a Pointer record that lives across frames and remembers what was pressed,
 * hovered and dragged. Process refreshes the hit under each pointer, then runs Press, Drag and
 * Release on the record, and last handles navigation, which acts on the selected object instead of
 * a pointer. Events are built from the record before its last position moves on, since delta is
 * the difference between the two.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

namespace {

// Shares the id space with finger ids, so no finger may use it.
constexpr int kMousePointer = -1;

// The object that receives a press: the nearest control at or above the hit,
// else the hit object itself (a plain image that reacts to pointers).
GameObject* PressTargetOf(GameObject* hit) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (auto* s = t->gameObject()->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return t->gameObject();
  return hit;
}

DragHandler* DragHandlerOn(GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* d = dynamic_cast<DragHandler*>(c.get()); d && c->isActiveAndEnabled()) return d;
  return nullptr;
}

GameObject* DragObjectOf(GameObject* hit) {
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
    if (DragHandlerOn(t->gameObject())) return t->gameObject();
  return nullptr;
}

template <class F>
void SendToComponents(GameObject* go, F&& f) {
  if (!go) return;
  // By index: a handler may add components (or destroy this object at frame end).
  for (std::size_t i = 0; i < go->components().size(); ++i) {
    // The raw pointer stays good if a handler makes the component list grow; a reference to the
    // list's element would not.
    Component* c = go->components()[i].get();
    if (c->isActiveAndEnabled()) f(c);
  }
}

bool IsUnder(GameObject* child, GameObject* ancestor) {
  return child && ancestor && (child == ancestor || child->transform()->IsChildOf(ancestor->transform()));
}

Selectable* SelectableOn(GameObject* go) { return go ? go->GetComponent<Selectable>() : nullptr; }

}  // namespace

EventSystem& EventSystem::current() { return UiSystem::Get().eventSystem(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // The new selection is stored before either handler runs, so a handler that asks for the
  // selection sees the new object.
  selected_ = object;
  if (Selectable* s = SelectableOn(old)) s->OnDeselect();
  if (Selectable* s = SelectableOn(object)) s->OnSelect();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const { return PointerHit(pointerId) != nullptr; }

GameObject* EventSystem::PointerHit(int pointerId) const {
  for (const auto& p : pointers_)
    if (p.id == pointerId) return p.hit.get();
  return nullptr;
}

void EventSystem::Reset() {
  pointers_.clear();
  moving_ = false;
  lastMove_ = -1;
}

// Adding a pointer can move the whole list, so a reference from an earlier call must not be kept
// across this one.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  Pointer p;
  p.id = id;
  pointers_.push_back(p);
  return pointers_.back();
}

PointerEvent EventSystem::MakeEvent(const Pointer& p, Vector2 position, UiSystem& ui) const {
  PointerEvent e;
  e.pointerId = p.id;
  e.position = position;
  e.delta = position - p.lastPosition;
  e.pressPosition = p.pressPosition;
  e.windowPosition = ui.ReferenceToWindow(position);
  e.hit = p.hit.get();
  return e;
}

// ---------------------------------------------------------------------------
// Frame: touches, the mouse, then keys and controllers.

void EventSystem::Process(UiSystem& ui) {
  cancelled_ = false;
  for (auto& p : pointers_) p.seen = false;
  ProcessTouches(ui);
  ProcessMouse(ui);
  // Fingers that vanished without an end (scene change, device loss) let go.
  for (auto& p : pointers_)
    if (!p.seen && p.id != kMousePointer && p.down) Release(p, p.lastPosition, ui);
  // The mouse record is kept even when unseen, so its hover state lasts until the mouse is back.
  std::erase_if(pointers_, [](const Pointer& p) { return !p.seen && p.id != kMousePointer; });
  ProcessNavigation();
}

void EventSystem::ProcessTouches(UiSystem& ui) {
  for (const Touch& t : InputSystem::Get().touches()) {
    Pointer& p = PointerFor(t.fingerId);
    p.seen = true;
    p.hit = ui.Raycast(t.position);
    switch (t.phase) {
      case TouchPhase::Began: Press(p, t.position, ui); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Drag(p, t.position, ui); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        // The final position goes through Drag first, so a last movement can still start or
        // continue a drag before the release decides about a click.
        Drag(p, t.position, ui);
        Release(p, t.position, ui);
        break;
    }
  }
}

void EventSystem::ProcessMouse(UiSystem& ui) {
  InputSystem& in = InputSystem::Get();
  if (!in.mousePresent()) return;
  Pointer& p = PointerFor(kMousePointer);
  p.seen = true;
  Vector2 pos = in.mousePosition();
  // A locked cursor aims the camera; it points at no control.
  p.hit = in.cursorLocked() ? nullptr : ui.Raycast(pos);
  // Hover comes before Press, so a control knows the pointer is inside before it gets the
  // pointer-down.
  Hover(p, p.hit.get());
  if (in.GetKeyDown(MouseKey(0))) Press(p, pos, ui);
  if (p.down) Drag(p, pos, ui);
  if (in.GetKeyUp(MouseKey(0)) && p.down) Release(p, pos, ui);
  if (in.mouseScroll() != 0) {
    if (DragHandler* d = DragHandlerOn(DragObjectOf(p.hit.get()))) d->OnScroll(in.mouseScroll());
  }
  p.lastPosition = pos;
}

void EventSystem::Hover(Pointer& p, GameObject* hit) {
  GameObject* target = PressTargetOf(hit);
  if (p.hover.get() == target) return;
  if (Selectable* s = SelectableOn(p.hover.get())) s->SetPointerInside(false);
  p.hover = target;
  if (Selectable* s = SelectableOn(target)) s->SetPointerInside(true);
}

// Sets the last position to the press position as well, so the pointer-down event has a delta of
// zero. The press target and the drag object are looked up separately and may be different: a
// button and the scroll view around it.
void EventSystem::Press(Pointer& p, Vector2 position, UiSystem& ui) {
  p.down = true;
  p.dragging = false;
  p.eligibleForClick = true;
  p.pressPosition = p.lastPosition = position;
  p.press = PressTargetOf(p.hit.get());
  p.dragObject = DragObjectOf(p.hit.get());
  PointerEvent e = MakeEvent(p, position, ui);
  SendToComponents(p.press.get(), [&](Component* c) { c->OnPointerDown(e); });
}

void EventSystem::Drag(Pointer& p, Vector2 position, UiSystem& ui) {
  if (!p.down) return;
  PointerEvent e = MakeEvent(p, position, ui);
  DragHandler* drag = DragHandlerOn(p.dragObject.get());
  // Distance is measured from the press point, not from the last frame, so slow drags count too:
  // with a threshold of 10, positions 4, 8 and 12 away start the drag at the third.
  if (drag && !p.dragging && glm::length(position - p.pressPosition) >= config.dragThreshold) {
    p.dragging = true;
    // A drag that starts on a button inside a scroll view takes the press away from it.
    if (p.press && p.press.get() != p.dragObject.get()) {
      SendToComponents(p.press.get(), [&](Component* c) { c->OnPointerUp(e); });
      p.press = nullptr;
      p.eligibleForClick = false;
    }
    drag->OnBeginDrag(e);
  }
  // The frame that begins a drag also sends OnDrag with the same event, so the movement that
  // crossed the threshold is not lost.
  if (p.dragging && drag && e.delta != Vector2(0, 0)) drag->OnDrag(e);
  // Fingers have no Hover pass, so the inside state of the pressed control is kept up here and
  // cleared in Release.
  if (p.id != kMousePointer)
    if (Selectable* s = SelectableOn(p.press.get())) s->SetPointerInside(IsUnder(p.hit.get(), p.press.get()));
  p.lastPosition = position;
}

void EventSystem::Release(Pointer& p, Vector2 position, UiSystem& ui) {
  PointerEvent e = MakeEvent(p, position, ui);
  GameObject* press = p.press.get();
  // A click needs the release to resolve to the same control as the press; sliding off a button
  // before letting go cancels it. This is settled before the pointer-up handlers run.
  bool click = press && p.eligibleForClick && PressTargetOf(p.hit.get()) == press;
  SendToComponents(press, [&](Component* c) { c->OnPointerUp(e); });
  if (click) SendToComponents(press, [&](Component* c) { c->OnPointerClick(e); });
  if (p.dragging)
    if (DragHandler* d = DragHandlerOn(p.dragObject.get())) d->OnEndDrag(e);
  if (p.id != kMousePointer)
    if (Selectable* s = SelectableOn(press)) s->SetPointerInside(false);
  // Cleared last, because the drag end above still needs the dragging flag and the drag object.
  p.down = p.dragging = false;
  p.press = nullptr;
  p.dragObject = nullptr;
}

// A new direction passes at once; a held one waits for the delay and then repeats at a steady
// rate. With a delay of 0.5 and 10 actions per second, a stick held from time 0 moves at 0, 0.5,
// 0.6 and so on.
bool EventSystem::AllowMove(MoveDirection dir, float now) {
  int d = static_cast<int>(dir);
  if (!moving_ || d != lastMove_) {
    moving_ = true;
    lastMove_ = d;
    moveCount_ = 1;
    nextMoveTime_ = now + config.repeatDelay;
    return true;
  }
  if (now < nextMoveTime_) return false;
  ++moveCount_;
  // A rate of zero or less falls back to 10 per second, which also avoids dividing by zero.
  nextMoveTime_ = now + 1 / (config.actionsPerSecond > 0 ? config.actionsPerSecond : 10);
  return true;
}

void EventSystem::ProcessNavigation() {
  if (!sendNavigationEvents) return;
  InputSystem& in = InputSystem::Get();
  float h = in.GetAxisRaw(config.horizontalAxis);
  float v = in.GetAxisRaw(config.verticalAxis);
  float dead = config.moveDeadZone;
  if (std::fabs(h) < dead && std::fabs(v) < dead) {
    // Returning to the dead zone ends the hold, so the next push moves without waiting, even in
    // the same direction.
    moving_ = false;
  } else {
    // The stronger axis wins and a tie goes to the horizontal one: 0.7 right with 0.7 up moves
    // right.
    MoveDirection dir = std::fabs(h) >= std::fabs(v) ? (h > 0 ? MoveDirection::Right : MoveDirection::Left)
                                                      : (v > 0 ? MoveDirection::Up : MoveDirection::Down);
    if (AllowMove(dir, Time::unscaledTime())) {
      // With nothing selected, the first push only selects the starting control; it takes another
      // move to leave it.
      if (Selectable* s = SelectableOn(selected_.get()); s && s->isActiveAndEnabled())
        s->OnMove(dir);
      else if (!selected_ && firstSelectedGameObject)
        SetSelectedGameObject(firstSelectedGameObject.get());
    }
  }
  // Read again because the move above may have changed the selection; a submit in the same frame
  // goes to the new control.
  Selectable* s = SelectableOn(selected_.get());
  if (!s || !s->isActiveAndEnabled()) return;
  if (in.GetButtonDown(config.submitButton) && s->IsInteractable()) s->OnSubmit();
  // Unlike submit, cancel also reaches a control that is not interactable.
  if (in.GetButtonDown(config.cancelButton)) {
    cancelled_ = true;
    s->OnCancel();
  }
}

}  // namespace wb::ui
