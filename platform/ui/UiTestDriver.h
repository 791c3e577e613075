#pragma once
// Drives the UI the way a player would, for tests and the demo bot: clicks
// and taps go through the input injection path at a control's centre and
// the frames are stepped, so focus, tints and handlers all run for real.
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"

namespace wb {
class Engine;
class GameObject;
}

namespace wb::ui {

class UiTestDriver {
 public:
  explicit UiTestDriver(Engine& engine) : engine_(engine) {}

  // Mouse press and release over the active object with that name (2 frames).
  // False when there is no such object or nothing of the UI under its centre.
  bool Click(std::string_view objectName);
  // The same with a finger.
  bool Tap(std::string_view objectName, int fingerId = 0);
  // Key down for a frame, then up for a frame.
  void PressKey(KeyCode key);
  // The text of the Text on that object or below it ("" when none).
  std::string TextOf(std::string_view objectName) const;
  // Name of the focused object ("" when none).
  std::string Focused() const;
  // Centre of the object's rect in reference pixels (laid out first if new).
  bool CentreOf(std::string_view objectName, Vector2& out);

 private:
  GameObject* Find(std::string_view name) const;
  Engine& engine_;
};

}  // namespace wb::ui
