// A level played with its animation stepped on four threads is the same
// level as with one: every animator in the same state at the same time, and
// every figure's joints where they were.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/WorkerPool.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Figure.h"
#include "scenes/LevelScene.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct AnimatorSnapshot {
  std::string object;
  std::uint32_t state, previous;
  float time, previousFraction, weight;
  bool operator==(const AnimatorSnapshot&) const = default;
};

struct LevelAnimation {
  std::vector<AnimatorSnapshot> animators;
  std::vector<Quaternion> joints;
  std::size_t striking = 0;
  std::uint64_t jobsByWorkers = 0;
};

LevelAnimation PlayLevel(int number, int frames, int threads) {
  EngineConfig config = HeadlessConfig(5);
  config.threads = threads;
  Engine engine(config);
  const std::string scene = "Level_" + std::to_string(number);
  engine.scenes().Register(scene, [number] { BuildLevelScene(number); });
  EXPECT_TRUE(engine.scenes().LoadSceneImmediately(scene));
  LevelAnimation run;
  for (int f = 0; f < frames; f += 10) {
    engine.StepFrames(10);
    for (const auto& o : engine.objects())
      if (o && !o->isDestroyed())
        if (Animator* a = o->GetComponent<Animator>(); a && (a->IsInState("Attack") || a->IsInState("Lunge"))) ++run.striking;
  }
  for (const auto& o : engine.objects()) {
    if (!o || o->isDestroyed()) continue;
    if (Animator* a = o->GetComponent<Animator>()) {
      const AnimState* prev = a->previousState();
      run.animators.push_back({o->name(), a->currentStateHash(), prev ? prev->hash : 0u, a->normalizedTime(),
                               a->previousFraction(), a->blendWeight()});
    }
    if (Figure* f = o->GetComponent<Figure>())
      for (Transform* j : f->joints()) run.joints.push_back(j->localRotation());
  }
  run.jobsByWorkers = engine.workers().jobsByWorkers();
  engine.Shutdown();
  return run;
}

TEST(AnimatorLevelThreads, FourThreadsAnimateTheLevelAsOne) {
  constexpr int kLevel = 9, kFrames = 2600;
  const LevelAnimation one = PlayLevel(kLevel, kFrames, 1);
  const LevelAnimation four = PlayLevel(kLevel, kFrames, 4);
  ASSERT_GT(one.striking, 0u) << "zombies reach the barricades and strike";
  ASSERT_GT(four.jobsByWorkers, 0u);
  EXPECT_EQ(one.striking, four.striking);
  EXPECT_EQ(one.animators, four.animators);
  EXPECT_EQ(one.joints, four.joints);
}

}  // namespace
}  // namespace wb::test
