/*
 * Keeps the stack of open menu windows and the keyboard or controller focus that goes with it.
 * OpenWindow shows a window and pushes it; CloseWindows pops the top, shows the one below again
 * through OpenWindow and returns the focus to the button saved by SaveCurrentButton. isBacking
 * tells OpenWindow that it is called on the way back. Each Update first repairs the focus, then
 * handles cancel, and last records the focus for the next frame's comparison.
 */
#include "menus/GamepadManager.h"

#include <algorithm>

#include "menus/BackGround.h"
#include "menus/Gamepad_Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scrollbar.h"
#include "common/ArcheryLinks.h"
#include "common/Inputs.h"
#include "profile/Game_Manager.h"

namespace wb {

Ref<GamepadManager> GamepadManager::instance;

namespace {
ui::EventSystem& Focus() { return ui::EventSystem::current(); }
}  // namespace

void GamepadManager::Awake() {
  instance = this;
  links_ = &ArcheryLinks::Get();
}

void GamepadManager::Start() {
  instance = this;
  if (!source) source = GetComponent<AudioSource>();
  gManager = Game_Manager::instance;
  if (windowsParents) windowsParents->SetActive(false);
  // The profile's rating and update windows open through this stack.
  if (gManager) {
    // Goes through the static instance rather than a captured this, so once the manager is gone
    // the hook returns false.
    gManager->hooks.openWindow = [](GameObject* w) {
      if (!instance || !w) return false;
      instance->OpenWindow(w);
      return true;
    };
    hookSet_ = true;
  }
}

void GamepadManager::OnDestroy() {
  if (hookSet_ && Game_Manager::instance) Game_Manager::instance->hooks.openWindow = nullptr;
  // A newer manager that has already taken over stays registered.
  if (instance.get() == this) instance = nullptr;
}

bool GamepadManager::inMainMenu() const { return Engine::Current().scenes().activeSceneName() == "MainMenu"; }

GameObject* GamepadManager::topWindow() const { return windows.empty() ? nullptr : windows.back().get(); }

void GamepadManager::PlaySound(const AudioClipPtr& clip) {
  if (!clip || !source || !gManager || !gManager->sound) return;
  source->PlayOneShot(clip);
}

void GamepadManager::Click() { PlaySound(click); }

void GamepadManager::ResetValues() {
  if (gManager) gManager->ResetDefaultValues();
}

// Remembers where the focus returns to; CloseWindows takes the last one saved, so save the button
// before the window it opens.
void GamepadManager::SaveCurrentButton(GameObject* button) {
  savedButton = button;
  buttons.emplace_back(button);
}

void GamepadManager::PopUp(GameObject* target) {
  if (auto* a = target->GetComponent<Animator>()) a->Play("WindowsHolderPopUp", 0);
}

void GamepadManager::OpenWindow(GameObject* window) {
  if (!window) return;
  // The first Play of a new player leads into the tutorial; the way back from
  // a minigame, or the selector shown again as a window above it closes, does not.
  const bool reshown = std::find(windows.begin(), windows.end(), window) != windows.end();
  if (inMainMenu() && window->name() == "ModeSelector" && gManager && !gManager->tutorialDone &&
      !gManager->backingMinigame && !reshown)
    gManager->LoadScene("Level_Tutorial");

  if (windowsParents && !windowsParents->activeSelf()) windowsParents->SetActive(true);
  if (windows.empty()) {
    if (windowsParents) PopUp(windowsParents.get());
  } else if (window->GetComponent<Animator>()) {
    window->SetActive(true);
    PopUp(window);
  }
  if (!window->activeSelf()) window->SetActive(true);

  // On the way back CloseWindows has already removed the button it returns to, so this is the one
  // saved before it, and CloseWindows moves the focus again afterwards.
  if (isBacking && !buttons.empty()) {
    Focus().SetSelectedGameObject(buttons.back().get());
  } else if (auto* w = window->GetComponent<Gamepad_Window>()) {
    w->ChangeSelected();
  } else {
    Log::Once("GamepadManager.window", "a window without Gamepad_Window opened; focus left as is");
  }
  isBacking = false;
  PlaySound(openWindow);
  // A window shown again is already on the stack and must not be pushed twice.
  if (std::find(windows.begin(), windows.end(), window) == windows.end()) windows.emplace_back(window);
}

void GamepadManager::CloseWindows() {
  if (windows.empty()) return;
  if (gManager && gManager->firstTimeInGame) return;  // only the disclaimer's own buttons end the first launch

  GameObject* top = windows.back().get();
  // Used when no button was saved.
  GameObject* target = Focus().firstSelectedGameObject.get();
  if (!buttons.empty()) {
    target = buttons.back().get();
    isBacking = true;
  }
  windows.pop_back();
  if (target) {
    auto it = std::find(buttons.begin(), buttons.end(), target);
    if (it != buttons.end()) buttons.erase(it);
  }
  if (top) top->SetActive(false);
  if (windows.empty() && windowsParents) windowsParents->SetActive(false);
  PlaySound(closeWindow);
  if (!windows.empty()) OpenWindow(windows.back().get());
  // Has to come after OpenWindow, which moves the focus itself. With windows A, B and saved
  // buttons x, y, closing B removes y, reopening A focuses x, and this line puts the focus on y,
  // the button that led to B.
  if (target) Focus().SetSelectedGameObject(target);
}

namespace {

// Walks up the parents; the window counts as within itself, and a null object is within nothing.
bool Within(GameObject* go, GameObject* window) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == window) return true;
  return false;
}

}  // namespace

void GamepadManager::KeepFocus() {
  GameObject* now = Focus().currentSelectedGameObject();
  // An arrow at the edge of the top window may reach a control of the window
  // under it, which cannot be pressed from here: the focus goes back in.
  // (Overlays of their own, such as a video's card, keep theirs.)
  GameObject* top = topWindow();
  bool under = false;
  // i + 1 leaves out the top window and keeps an empty stack from wrapping the unsigned size.
  for (std::size_t i = 0; now && i + 1 < windows.size(); ++i) under = under || Within(now, windows[i].get());
  if (under && top && top->activeInHierarchy() && !Within(now, top)) {
    // Last frame's focus is preferred if it is still active inside the top window, then the
    // window's initButton; with neither, the focus stays where it is.
    GameObject* back = lastEventSystem.get();
    if (!back || !back->activeInHierarchy() || !Within(back, top)) {
      auto* entry = top->GetComponent<Gamepad_Window>();
      back = entry && entry->initButton && entry->initButton->activeInHierarchy() ? entry->initButton.get() : nullptr;
    }
    if (back) {
      Focus().SetSelectedGameObject(back);
      now = back;
    }
  }
  // When nothing is selected, last frame's control gets the focus back if it is still active.
  if (!now && lastEventSystem && lastEventSystem->activeInHierarchy()) {
    Focus().SetSelectedGameObject(lastEventSystem.get());
    now = lastEventSystem.get();
  }
  if (now && now != lastEventSystem.get() && !now->GetComponent<ui::Scrollbar>()) PlaySound(switchButton);
}

void GamepadManager::Update() {
  KeepFocus();
  // Outside the main menu the layer just follows the window container; in the main menu
  // ExitHandling fades it.
  if (!inMainMenu() && backGround && windowsParents) {
    bool shown = windowsParents->activeSelf();
    if (backGround->activeSelf() != shown) backGround->SetActive(shown);
  }
  GameObject* focused = Focus().currentSelectedGameObject();
  if (Inputs::instance && Inputs::instance->Acept()) {
    bool plainButton = focused && focused->GetComponent<ui::Button>() && !focused->GetComponent<ui::Scrollbar>();
    // Accept on anything but a plain button ends the frame here, before cancel is read, so the
    // focus has to be recorded on this path too.
    if (!plainButton) {
      lastEventSystem = focused;
      return;
    }
  }
  if (windows.empty()) isBacking = false;
  if (!links_ || !links_->tutorial) ExitHandling();
  // Read again because ExitHandling may have moved the focus; otherwise KeepFocus would take that
  // for a move by the player and play the switch sound.
  lastEventSystem = Focus().currentSelectedGameObject();
}

void GamepadManager::ExitHandling() {
  // ControlsMenu sets capturing while it waits for a key, so Escape can be bound without closing
  // the window.
  bool cancel = !capturing && Inputs::instance && Inputs::instance->Cancel();
  BackGround* dim = backGround ? backGround->GetComponent<BackGround>() : nullptr;
  bool mainMenu = inMainMenu();
  if (windows.empty()) {
    // BackGround has no Update of its own, so the fade is driven from here frame after frame.
    if (mainMenu && dim) dim->DeactiveBackground();
    if (cancel && cancelOnce && mainMenu && exitWindows) {
      OpenWindow(exitWindows.get());
      cancelOnce = false;
    }
  } else {
    if (mainMenu && dim) dim->ActiveBackground();
    GameObject* bottom = windows.front().get();
    // With Rate at the bottom of the stack, cancel closes nothing, not even a window above it.
    if (cancel && cancelOnce && !(bottom && bottom->name() == "Rate")) {
      CloseWindows();
      cancelOnce = false;
    }
  }
  // Re-arms once cancel is no longer read, so holding the key closes one window and not the whole
  // stack.
  if (!cancel) cancelOnce = true;
}

}  // namespace wb
