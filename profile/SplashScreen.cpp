#include "profile/SplashScreen.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace wb {

void SplashScreen::Start() { StartCoroutine(SplashRoutine()); }

void SplashScreen::Update() {
  if (fadeOut && background) background->color.a = Mathf::Lerp(background->color.a, 0, Time::deltaTime());
}

Routine SplashScreen::SplashRoutine() {
  co_await WaitForSeconds(static_cast<float>(time));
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
        if (background->color.a > 0.95f) op->allowSceneActivation = true;
      }
    }
    co_await NextFrame();
  }
}

}  // namespace wb
