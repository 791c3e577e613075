#pragma once
// Placement of a UI object inside its parent's rectangle, as anchors, pivot,
// anchored position and size delta (all in canvas units, y up):
//   anchor box = parent rect spanned by anchorMin..anchorMax
//   size       = anchor box size + sizeDelta
//   pivot point= anchor box point at `pivot` + anchoredPosition
// So a control anchored to a corner keeps its size and distance from that
// corner, and one stretched between anchors grows with its parent. The
// object's Transform localScale scales it (and its children) about the pivot.
// The UI system lays the tree out every frame; the results below are valid
// from the first frame after the object became active.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace wb {
class GameObject;
class Transform;
}

namespace wb::ui {

class Graphic;
class CanvasGroup;
class RectMask2D;
class Shadow;

struct UiRect {
  Vector2 min{0, 0};
  Vector2 size{0, 0};
  Vector2 max() const { return min + size; }
  Vector2 center() const { return min + size * 0.5f; }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // A new active object carrying a RectTransform, under `parent` if given.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  // Fills the parent: anchors 0..1, no size delta.
  void Stretch();
  void SetAnchors(Vector2 min, Vector2 max) { anchorMin = min, anchorMax = max; }

  // --- Results of the last layout -------------------------------------------
  // Own size in canvas units, and the rectangle in window pixels (origin bottom left).
  Vector2 size() const { return size_; }
  const UiRect& windowRect() const { return windowRect_; }
  // Window pixels per own unit (canvas scale times Transform scales).
  Vector2 unitScale() const { return unitScale_; }
  // Own-unit point (from the rect's bottom left) -> window pixels, origin bottom left.
  Vector2 LocalToWindow(Vector2 local) const { return windowRect_.min + local * unitScale_; }
  Vector2 WindowToLocal(Vector2 window) const;
  int layoutFrame() const { return layoutFrame_; }

  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Shadow* shadow() const { return shadow_; }
  // False when a canvas group at or above it locks its controls (last layout).
  bool interactableInLayout() const { return interactableInLayout_; }

 private:
  friend class UiSystem;
  friend class Graphic;
  friend class CanvasGroup;
  friend class ScrollRect;
  friend class RectMask2D;
  friend class Shadow;
  Shadow* shadow_ = nullptr;
  struct ChildLink {
    Transform* transform;
    Ref<RectTransform> rect;  // null for a plain child object
  };
  std::vector<ChildLink> childLinks_;
  RectMask2D* mask_ = nullptr;
  bool interactableInLayout_ = true;
  Vector2 size_{0, 0};
  UiRect windowRect_;
  Vector2 unitScale_{1, 1};
  Vector2 laidOutAnchored_{0, 0};  // anchoredPosition when the layout ran
  int layoutFrame_ = -1;
  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
};

}  // namespace wb::ui
