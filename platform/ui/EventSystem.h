#pragma once
// The one focus model of the UI: which control is selected (has the focus),
// focus moves and submit / cancel from keys and controllers, and pointers
// (each finger and the mouse) pressing, clicking and dragging controls.
// Pressing empty space keeps the current focus. Owned by the UI system;
// `current()` is the engine's one instance.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/ui/PointerEvent.h"

namespace wb::ui {

class UiSystem;
class DragHandler;
enum class MoveDirection;

struct EventSystemConfig {
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string submitButton = "Submit";
  std::string cancelButton = "Cancel";
  float moveDeadZone = 0.5f;        // axis value that counts as a move
  float repeatDelay = 0.5f;         // seconds held before a move repeats
  float actionsPerSecond = 10;      // repeat rate after that
  float dragThreshold = 10;         // reference pixels before a press becomes a drag
};

class EventSystem {
 public:
  static EventSystem& current();

  EventSystemConfig config;
  bool sendNavigationEvents = true;
  // The scene's default focus: a move with nothing selected selects it.
  Ref<GameObject> firstSelectedGameObject;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object);
  // Whether the pointer (finger id, or -1 the mouse) is over a UI graphic this frame.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The topmost UI object under that pointer this frame, if any.
  GameObject* PointerHit(int pointerId = -1) const;
  // True once in the frame a cancel went down with a control focused.
  bool cancelledThisFrame() const { return cancelled_; }

  // Runs one frame of pointers and navigation; called by the UI system.
  void Process(UiSystem& ui);
  void Reset();

 private:
  struct Pointer {
    int id = 0;
    bool down = false, dragging = false, eligibleForClick = false, seen = false;
    Vector2 pressPosition{0, 0}, lastPosition{0, 0};
    Ref<GameObject> hit, press, hover, dragObject;
  };
  Pointer& PointerFor(int id);
  PointerEvent MakeEvent(const Pointer& p, Vector2 position, UiSystem& ui) const;
  void Press(Pointer& p, Vector2 position, UiSystem& ui);
  void Drag(Pointer& p, Vector2 position, UiSystem& ui);
  void Release(Pointer& p, Vector2 position, UiSystem& ui);
  void Hover(Pointer& p, GameObject* hit);
  void ProcessTouches(UiSystem& ui);
  void ProcessMouse(UiSystem& ui);
  void ProcessNavigation();
  bool AllowMove(MoveDirection dir, float now);

  Ref<GameObject> selected_;
  std::vector<Pointer> pointers_;
  bool moving_ = false;
  int lastMove_ = -1;
  int moveCount_ = 0;
  float nextMoveTime_ = 0;
  bool cancelled_ = false;
};

}  // namespace wb::ui
