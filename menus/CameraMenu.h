#pragma once
// The main menu's camera: glides to the post of the window on top of the
// menu window stack, back to the overview post when none is open. Also the
// menu music, the quit button, the rewarded-video buttons and the road back
// from a minigame. Sits on the window stack's object.
#include <string>

#include "platform/Component.h"

namespace wb {

class AudioSource;
class GamepadManager;

class CameraMenu : public Component {
 public:
  float speed = 1;  // glide rate per second (Lerp / Slerp factor)
  Ref<GameObject> cameraObject;  // the camera moved; the main camera when unset
  Ref<GameObject> menu;  // overview post (no window open)
  Ref<GameObject> levelSelector, moreGames, settings, info, shoop, selector, minigameSelector;
  Ref<AudioSource> musicSource;
  Ref<GameObject> firstWindow, secondWindow;
  Ref<GameObject> firstButtons, secondButtons;
  Ref<GamepadManager> gManager;
  std::string actualPos = " ";  // upper-case name of the window served, " " for the overview
  bool canStart = false;        // the camera follows the windows only when set
  bool canMove = true;          // gliding

  void Exit();
  void WatchAdd();
  void WatchAddOnWindowOpen();
  void OpenMinigame();
  // The post for a top window's exact name; null when the name has none.
  GameObject* PostFor(const std::string& windowName) const;

  void Start() override;
  void Update() override;

 private:
  void Glide(Transform& post);
};

}  // namespace wb
