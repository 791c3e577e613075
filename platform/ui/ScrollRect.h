#pragma once
// A scroll view: dragging moves `content` inside `viewport` (which clips
// it). Elastic movement lets the content be pulled past its edges and
// springs it back over about `elasticity` seconds; Clamped stops at the
// edges. After a release the content coasts (inertia), slowing by
// decelerationRate per second. Scroll bars, if set, follow and drive it.
// Normalized positions: 0 shows the left / bottom end, 1 the right / top.
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UiEvent.h"

namespace wb::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;   // a child of the viewport
  Ref<RectTransform> viewport;  // null: this object's own rect
  bool horizontal = true, vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 20;     // units per wheel step
  Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
  UiEvent<Vector2> onValueChanged;

  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  Vector2 velocity{0, 0};  // content units per second
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity = {0, 0}; }

  void Start() override;
  void LateUpdate() override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(float delta) override;

 private:
  struct Bounds {
    Vector2 min{0, 0}, max{0, 0};
    Vector2 size() const { return max - min; }
  };
  RectTransform* view() const;
  bool Ready() const;
  // View and content bounds in content units (content shifted by moves since layout).
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetNormalizedAxis(float v, int axis);
  void SetContentPosition(Vector2 p);
  void SyncScrollbars();
  void HookScrollbars();
  Scrollbar* scrollbar(int axis) const { return axis == 0 ? horizontalScrollbar.get() : verticalScrollbar.get(); }

  Bounds view_, content_;
  Vector2 pointerStart_{0, 0}, contentStart_{0, 0}, prevPosition_{0, 0};
  bool dragging_ = false;
  bool syncing_ = false;
  Ref<Scrollbar> hooked_[2];
};

}  // namespace wb::ui
