#pragma once
// A bare archery level built in a named scene: the controller with a pool of
// plain zombies (no agent, no body), a window holder that pops up, and
// helpers to step until something happens.
#include <functional>
#include <string>

#include "characters/ZombieController.h"
#include "fx/MotionLibrary.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/Time.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

inline Template PlainZombie() {
  return {"Zombie", [] {
            GameObject* z = GameObject::Create("Zombie");
            z->AddComponent<ZombieController>();
            return z;
          }};
}

class LevelFixture : public EngineTest {
 protected:
  // Builds the scene `name` with a level configured by `configure` and runs it.
  LevelManager* Load(const std::string& name, const std::function<void(LevelManager&)>& configure = {}) {
    engine.scenes().Register(name, [this, configure] {
      GameObject* go = GameObject::Create("LevelManager");
      level = go->AddComponent<LevelManager>();
      level->zombieAmount = 10;
      level->zombieTemplate = PlainZombie();
      level->spawnPoints = {SpawnPoint{{0, 0, 20}, Quat::identity}};
      holder = GameObject::Create("WindowHolder");
      auto controller = std::make_shared<AnimatorController>();
      StateDef pop;
      pop.loop = false;
      pop.motion = MotionLibrary::Make("WindowsHolderPopUp");
      controller->AddState("WindowsHolderPopUp", pop);
      holder->AddComponent<Animator>()->SetController(controller);
      level->windowHolder = holder;
      level->pauseGO = GameObject::Create("Pause", holder->transform());
      level->pauseGO->SetActive(false);
      level->openShoopInStart = false;
      if (configure) configure(*level);
    });
    engine.scenes().LoadSceneImmediately(name);
    return level;
  }

  // Steps until `done` holds; the number of frames taken, or -1 after `limit`.
  int StepUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (done()) return i;
    }
    return -1;
  }

  LevelManager* level = nullptr;
  GameObject* holder = nullptr;
};

}  // namespace wb::test
