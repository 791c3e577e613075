#include "common/WindowPause.h"

#include "platform/Math.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace wb {

Routine PauseOnceGrown(Ref<GameObject> holder, float settle, std::function<void()> growing,
                       std::function<void()> paused) {
  auto grown = [&holder] {
    if (!holder) return true;
    const Vector3 d = holder->transform()->localScale() - Vector3(1.0f);
    return glm::dot(d, d) < 1e-10f;
  };
  while (!grown()) {
    if (growing) growing();
    co_await NextFrame();
  }
  co_await WaitForSeconds(settle);
  if (Time::timeScale() != 0) Time::SetTimeScale(0);
  if (paused) paused();
}

}  // namespace wb
