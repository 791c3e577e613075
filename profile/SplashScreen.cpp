/*
 * Runs the splash from two sides. Update uncovers the picture and turns a press into `skipped`,
 * while SplashRoutine waits, loads the next scene with activation held and covers the picture
 * again. Both write the overlay's alpha, and `fadeOut` hands it from one to the other.
 */
#include "profile/SplashScreen.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "profile/Game_Manager.h"

namespace wb {

void SplashScreen::Start() { StartCoroutine(SplashRoutine()); }

// A first launch shows the whole splash: the player has not seen it yet.
bool SplashScreen::SkipAsked() const {
  const Game_Manager* profile = Game_Manager::instance;
  if (!profile || profile->firstLaunchRun) return false;
  if (Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1)) return true;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

void SplashScreen::Update() {
  if (!skipped && SkipAsked()) skipped = true;
  if (fadeOut && background) background->color.a = Mathf::Lerp(background->color.a, 0, Time::deltaTime());
}

Routine SplashScreen::SplashRoutine() {
  // `skipped` is read only here, so a press shortens the wait but not the closing fade.
  for (float waited = 0; waited < static_cast<float>(time) && !skipped; waited += Time::deltaTime()) co_await NextFrame();
  std::shared_ptr<AsyncOperation> op = Engine::Current().scenes().LoadSceneAsync(sceneToLoad);
  if (!op) co_return;  // logged by the scene manager; the splash stays
  op->allowSceneActivation = false;
  if (!background) Log::Once("SplashScreen.background", "splash: no overlay; the next scene comes in without a fade");
  while (!op->isDone()) {
    if (op->progress() >= 0.9f) {
      fadeOut = false;
      if (!background) {
        op->allowSceneActivation = true;
      } else {
        background->color.a = Mathf::Lerp(background->color.a, 1, Time::deltaTime() * opacityVelocity);
        // The fade nears 1 ever more slowly, hence a threshold below it. From alpha 0 at 60 frames
        // a second and velocity 2, it takes about 89 frames, or 1.5 s.
        if (background->color.a > 0.95f) op->allowSceneActivation = true;
      }
    }
    co_await NextFrame();
  }
}

}  // namespace wb
