#pragma once
// A scroll bar: value 0..1 places its handle along the track, size 0..1 is
// the handle's share of the track. Dragging the handle (or pressing the
// track) sets the value; with the focus, moves along its axis step the
// value and moves across it move the focus.
#include "platform/ui/DragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wb::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public DragHandler {
 public:
  Ref<RectTransform> handleRect;  // child of the track (or of a sliding area inside it)
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  int numberOfSteps = 0;  // > 1: the value snaps to that many positions
  float moveStep = 0.1f;  // value change per controller move when not stepped
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);  // clamped (and snapped); calls onValueChanged when it changes
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);

  void Start() override { UpdateVisuals(); }
  void OnMove(MoveDirection dir) override;
  void OnPointerDown(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(float delta) override;

 private:
  int axis() const;
  bool reversed() const;
  float Snap(float v) const;
  void UpdateVisuals();
  // Value that puts the handle's centre under the pointer, less the grab offset.
  float ValueAt(const PointerEvent& e) const;
  RectTransform* track() const;

  float value_ = 0, size_ = 0.2f;
  float grabOffset_ = 0;  // track units between the pointer and the handle centre
};

}  // namespace wb::ui
