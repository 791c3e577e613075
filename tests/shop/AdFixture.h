#pragma once
// A headless engine with the profile, the rewarded-video controller and a
// video backend the test drives (it plays the advertising network's part).
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/ads/HeadlessVideoBackend.h"
#include "platform/ads/RewardedVideo.h"
#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "shop/ADManager.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class AdTest : public ::testing::Test {
 protected:
  static constexpr int kLoadFrames = 31;  // 0.5 s of latency and the frame that hands the answer over

  AdTest() : engine(HeadlessConfig()) {
    auto b = std::make_unique<HeadlessVideoBackend>();
    backend = b.get();
    RewardedVideo::Get().Use(std::move(b));
    engine.scenes().Register("Empty", [] {});
    engine.scenes().Register("MinigameX", [] { GameObject::Create("MinigameXRoot"); });
    engine.scenes().LoadSceneImmediately("Empty");
    engine.BeginBuild();
    EnsureProfileObjects();
    GameObject::Create("ADManager")->AddComponent<ADManager>();
    engine.EndBuild();
    Step(1);
  }

  void Step(int frames = 1) { engine.StepFrames(frames); }
  Game_Manager& profile() { return *Game_Manager::instance; }
  ADManager& ads() { return *ADManager::instance; }
  RewardedVideo& video() { return RewardedVideo::Get(); }
  // The video was watched to its end, and the reports reached the game.
  void Watch() { backend->Finish(), Step(1); }
  void CloseEarly() { backend->Abandon(), Step(1); }

  Engine engine;
  HeadlessVideoBackend* backend = nullptr;
};

}  // namespace wb::test
