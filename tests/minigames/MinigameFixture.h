#pragma once
// A gallery scene of the game loaded headless, with helpers to wait for the
// release and to shoot a real arrow from the archer's eye at a point.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Camera.h"
#include "player/Arrow.h"
#include "player/ShootArrow.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerTemplates.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class GalleryTest : public EngineTest {
 protected:
  MiniGameManager* Load(const std::string& scene) {
    Log::Configure({}, "error");
    RegisterGameScenes(engine.scenes());
    EXPECT_TRUE(engine.scenes().LoadSceneImmediately(scene));
    Step();
    game = MiniGameManager::instance;
    return game;
  }
  // Steps until the countdown lets the game go; the frames it took.
  int Release() { return StepUntil([this] { return game->canStart; }, 60 * 15); }
  int StepUntil(const std::function<bool()>& done, int limit = 60 * 120) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }
  // An arrow from the eye straight at `point`, as the bow makes it.
  void Shoot(const Vector3& point) {
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    const Vector3 from = cam->transform()->position();
    GameObject* shot = Instantiate(ArrowTemplate(), from, Quat::LookRotation(point - from));
    auto* arrow = shot->GetComponent<Arrow>();
    ASSERT_TRUE(arrow);
    auto* bow = FindObjectOfType<ShootArrow>();
    arrow->Init(point, bow ? bow->shootForce : 60, nullptr);
    shot->transform()->SetRotation(Quat::LookRotation(point - from));
  }
  // Shoots at `point` and steps until the arrow is gone (it hit or stuck).
  void ShootAndWait(const Vector3& point, int frames = 90) {
    Shoot(point);
    Step(frames);
  }

  MiniGameManager* game = nullptr;
};

}  // namespace wb::test
