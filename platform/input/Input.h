#pragma once
// What game code asks about input, by the names the game uses: touches,
// mouse, keys, named axes and buttons, controller names. Every answer is the
// state latched at the start of the current frame (InputSystem).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace wb {

struct Input {
  static int touchCount();
  static Touch GetTouch(int index);  // a default Touch for a bad index
  static const std::vector<Touch>& touches();

  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // reference-resolution pixels, origin bottom left
  static Vector2 mouseDelta();     // since the previous frame (relative motion while locked)
  static float mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(std::string_view keyName);
  static bool GetKeyDown(std::string_view keyName);
  static bool GetKeyUp(std::string_view keyName);
  static bool anyKey();
  static bool anyKeyDown();

  // Named axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "RT", "LT"):
  // GetAxis eases key input over time, GetAxisRaw reads -1/0/1 for keys.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);
  // Named buttons ("Fire1", "Fire3", "Submit", "Cancel", ...), or a key name.
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);

  static const std::vector<std::string>& GetJoystickNames();

  // Hides the pointer and reports relative motion (the aiming camera).
  static void SetCursorLocked(bool locked);
  static bool cursorLocked();
};

}  // namespace wb
