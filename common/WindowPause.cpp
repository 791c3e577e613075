#include "common/WindowPause.h"

#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace wb {

namespace {

bool Grown(const Ref<GameObject>& holder) {
  if (!holder) return true;
  const Vector3 d = holder->transform()->localScale() - Vector3(1.0f);
  return glm::dot(d, d) < 1e-10f;
}

}  // namespace

Routine PauseOnceGrown(Ref<GameObject> holder, float settle, std::function<void()> growing,
                       std::function<void()> paused) {
  // The body is a lambda's: clang 14's sanitizer builds cannot emit a free
  // (or static) coroutine ("cannot represent a difference across sections").
  // Its arguments are taken by value into the routine's own frame.
  return [](Ref<GameObject> holder, float settle, std::function<void()> growing,
            std::function<void()> paused) -> Routine {
    while (!Grown(holder)) {
      if (growing) growing();
      co_await NextFrame();
    }
    co_await WaitForSeconds(settle);
    if (Time::timeScale() != 0) Time::SetTimeScale(0);
    if (paused) paused();
  }(std::move(holder), settle, std::move(growing), std::move(paused));
}

}  // namespace wb
