#pragma once
// Base of every control that can hold the focus (Button, Toggle, Scrollbar):
// interactable flag, state tints on its target graphic, and the neighbours
// the focus moves to on up/down/left/right. Explicit navigation uses the
// four neighbours as set (none set: no move); Automatic picks the nearest
// control in that direction on screen.
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"

namespace wb::ui {

enum class MoveDirection { Left, Up, Right, Down };
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of unscaled time
};

struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  Ref<class Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object
  ColorBlock colors;
  Navigation navigation;

  // Interactable, active, and not under a locked canvas group (as of the last layout).
  bool IsInteractable() const;
  SelectionState currentState() const;
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }
  bool hasSelection() const { return selected_; }

  // The neighbour in `dir` for this control's navigation mode (may be null).
  Selectable* FindSelectableOnUp() { return Find(MoveDirection::Up); }
  Selectable* FindSelectableOnDown() { return Find(MoveDirection::Down); }
  Selectable* FindSelectableOnLeft() { return Find(MoveDirection::Left); }
  Selectable* FindSelectableOnRight() { return Find(MoveDirection::Right); }
  Selectable* Find(MoveDirection dir);
  // Nearest interactable control from this one's edge in `dir` (Automatic).
  Selectable* FindAutomatic(Vector2 direction);

  // Focus and input events, sent by the event system.
  virtual void OnSelect() { selected_ = true; }
  virtual void OnDeselect() { selected_ = false; }
  virtual void OnMove(MoveDirection dir);
  virtual void OnSubmit() {}
  virtual void OnCancel() {}
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  // The pointer moved onto or off this control (mouse hover, or a held press).
  void SetPointerInside(bool inside) { pointerInside_ = inside; }
  // Sets the tint for the current state; the UI system calls it each frame.
  void RefreshState(bool instant = false);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ClearPress() { pointerDown_ = false; }

 private:
  Ref<RectTransform> rect_;
  bool pointerDown_ = false, pointerInside_ = false, selected_ = false;
  SelectionState shownState_ = SelectionState::Normal;
  bool stateShown_ = false;
};

}  // namespace wb::ui
