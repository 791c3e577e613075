#pragma once
// The window stack of the menu screens: `windows` (last is on top) and
// `buttons` (where the focus goes back when a nested window closes). Opens
// and closes windows with the holder's pop-up and the sounds, keeps some
// control focused at all times, and turns the cancel key into "close the top
// window" (or, in the main menu with nothing open, "open the quit window").
// Scene singleton: `instance`.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
class Game_Manager;
class ArcheryLinks;

class GamepadManager : public Component {
 public:
  static Ref<GamepadManager> instance;

  AudioClipPtr switchButton, click, openWindow, closeWindow;
  Ref<GameObject> savedButton;
  Ref<GameObject> windowsParents;  // parent of every window; pops up with "WindowsHolderPopUp"
  Ref<GameObject> backGround;      // the dimming background
  Ref<GameObject> exitWindows;     // the quit window of the main menu
  std::vector<Ref<GameObject>> windows;
  std::vector<Ref<GameObject>> buttons;
  Ref<AudioSource> source;
  Ref<Game_Manager> gManager;
  bool cancelOnce = true;
  Ref<GameObject> lastEventSystem;
  bool isBacking = false;
  bool capturing = false;  // the controls screen waits for a key: cancel binds, it does not close

  void OpenWindow(GameObject* window);
  void CloseWindows();
  void SaveCurrentButton(GameObject* button);
  void ResetValues();
  void Click();
  GameObject* topWindow() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaySound(const AudioClipPtr& clip);
  void KeepFocus();
  void ExitHandling();
  bool inMainMenu() const;
  static void PopUp(GameObject* target);
  ArcheryLinks* links_ = nullptr;
  bool hookSet_ = false;
};

}  // namespace wb
