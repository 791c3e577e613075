#pragma once
// The game questions asked of the devices once per frame (accept, cancel,
// shoot, zoom, power-ups, pause) and the list of connected controllers. One
// per run: it survives scene changes and a later duplicate removes itself.
// Shoot, zoom, pause, power-ups and cancel follow the player's bindings (the
// named buttons of the input table): a controller button counts on the stored
// controllers only, a mouse button for shoot and zoom only with testPC, and
// a trigger's button also while its axis ("RT", "LT") reads non-zero.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/input/InputBindings.h"

namespace wb {

class Inputs : public Component {
 public:
  static Ref<Inputs> instance;

  // The actions a player may rebind, in the controls screen's order.
  struct Action {
    const char* entry;
    int side;  // 0 a button; +1 / -1 a side of an axis
    const char* english;
    const char* spanish;
  };
  static const std::vector<Action>& Actions();
  static std::vector<bindings::Slot> RebindableSlots();  // each action on keys, then on a controller
  // The input table of assets with the player's stored bindings.
  static InputConfig StoredTable();

  bool testPC = false;  // desktop testing: left mouse shoots, right mouse zooms
  // Controller names as last stored; absent (hasInputs false) until the first frame step.
  std::vector<std::string> inputs;
  bool hasInputs = false;

  bool Acept() const;
  bool Cancel() const;
  bool Shoot() const;
  bool Zoom() const;
  bool PowerUps() const;
  bool Pause() const;  // went down this frame; never during the tutorial
  // Button i held / went down on any controller of the stored list. False for
  // the frame in which a controller came or went (the lists differ in length).
  bool GetJoystickButton(int button) const;
  bool GetJoystickButtonDown(int button) const;

  void Awake() override;
  void Update() override;

 private:
  bool AnyJoystick(int button, bool down) const;
  bool KeyHit(KeyCode key, bool down, bool mouse) const;
  // Any key of the named button's list (controller ones only with padOnly).
  bool Bound(std::string_view button, bool down, bool mouse, bool padOnly = false) const;
  class ArcheryLinks* links_ = nullptr;
};

}  // namespace wb
