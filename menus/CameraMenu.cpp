/*
 * Each Update compares the window on top of the GamepadManager stack with `actualPos` and sets
 * `canMove` when they differ. While that flag is set, Glide moves the camera a little closer to
 * the matching post, and clears the flag once position and angle are near enough. The stack must
 * sit on the same object, since Start fetches it from there. Start can also rebuild the two
 * windows a player left for a minigame.
 */
#include "menus/CameraMenu.h"

#include <cctype>

#include "menus/GamepadManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "profile/Game_Manager.h"
#include "shop/ADManager.h"

namespace wb {

namespace {

// Compares without building an upper-case copy, since Update calls it on each frame step with a
// window open; `upper` must already be in upper case.
bool SameUpper(const std::string& upper, const std::string& name) {
  if (upper.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upper[i] != std::toupper(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void CameraMenu::Start() {
  gManager = GetComponent<GamepadManager>();
  if (!cameraObject)
    if (Camera* c = Camera::main()) cameraObject = c->gameObject();
  Game_Manager* profile = Game_Manager::instance.get();
  if (musicSource) {
    // Muted before Play, so a player with music off hears no start of the track. Without a profile
    // the music is audible.
    musicSource->mute = profile && !profile->music;
    musicSource->Play();
  }
  if (profile && profile->backingMinigame) OpenMinigame();
}

GameObject* CameraMenu::PostFor(const std::string& n) const {
  if (n == "MoreGames") return moreGames.get();
  if (n == "Shop") return shoop.get();
  if (n == "LevelSelector") return levelSelector.get();
  if (n == "Settings") return settings.get();
  if (n == "ModeSelector") return selector.get();
  if (n == "Minigame") return minigameSelector.get();
  if (n == "Information") return info.get();
  return nullptr;
}

void CameraMenu::Update() {
  Game_Manager* profile = Game_Manager::instance.get();
  if (musicSource) musicSource->mute = profile && !profile->music;
  if (!canStart) return;
  if (!gManager) {
    Log::Once("CameraMenu.stack", "menu camera: no window stack on its object; the camera stays");
    return;
  }
  GameObject* top = gManager->topWindow();
  // With a window open, a different name starts a glide; with none open, anything but the overview
  // mark " " does. Once the name matches, only `canMove` keeps the glide going.
  if (top ? !SameUpper(actualPos, top->name()) : actualPos != " ") canMove = true;
  if (!canMove) return;
  if (!top) {
    if (menu) Glide(*menu->transform());
    if (actualPos != " ") actualPos.assign(1, ' ');  // (plain assignment trips a GCC 12 -Wrestrict false alarm)
    return;
  }
  // A window without a post leaves the camera where it is and `actualPos` unchanged.
  if (GameObject* post = PostFor(top->name())) {
    Glide(*post->transform());
    if (!SameUpper(actualPos, top->name())) actualPos = Upper(top->name());
  }
}

void CameraMenu::Glide(Transform& post) {
  if (!cameraObject) {
    Log::Once("CameraMenu.camera", "menu camera: no camera to move");
    return;
  }
  Transform& cam = *cameraObject->transform();
  const float t = Time::deltaTime() * speed;
  // The step is a share of what remains, so the camera slows as it nears the post: at speed 1, a
  // frame step of 0.1 s covers a tenth of the distance left.
  cam.SetPositionAndRotation(Vec3::Lerp(cam.position(), post.position(), t),
                             Quat::Slerp(cam.rotation(), post.rotation(), t));
  // Closeness as the angle between the orientations (Euler differences wrap at 360).
  if (Vec3::Distance(cam.position(), post.position()) < 0.05f && Quat::Angle(cam.rotation(), post.rotation()) < 1)
    canMove = false;
}

void CameraMenu::Exit() { Engine::Current().Quit(); }

void CameraMenu::WatchAdd() {
  if (ADManager::instance) ADManager::instance->Display_Reward_Video(Engine::Current().scenes().activeSceneName());
}

void CameraMenu::WatchAddOnWindowOpen() {
  WatchAdd();
  if (gManager) gManager->CloseWindows();
}

void CameraMenu::OpenMinigame() {
  // Looked up again here because this public method may be called before Start has set it.
  if (!gManager) gManager = GetComponent<GamepadManager>();
  if (!gManager) return;
  // The windows are stacked in the order the player would have opened them. Closing the second one
  // puts the focus on `secondButtons`, and closing the first puts it on `firstButtons`.
  if (firstWindow) gManager->OpenWindow(firstWindow.get());
  if (firstButtons) gManager->SaveCurrentButton(firstButtons.get());
  if (secondWindow) gManager->OpenWindow(secondWindow.get());
  if (secondButtons) gManager->SaveCurrentButton(secondButtons.get());
}

}  // namespace wb
