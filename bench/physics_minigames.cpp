// Cost of a bowling frame step with every pin falling: the scene released,
// each pin struck by an arrow's push at once, then the frames while they
// tumble, roll and knock each other (the lane is set up again before the
// first is removed).
// Cost of a zombie-conversion frame step with the largest crowd the game
// builds: every character on the navigation mesh, a quarter of them zombies
// running down the humans, who wander (the field is set up again before the
// humans are all turned).
#include <benchmark/benchmark.h>

#include "minigames/MiniGameManager.h"
#include "minigames/ZombieBowling.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "minigames/MinigameZombieConversion.h"
#include "platform/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/MinigameLayout.h"
#include "scenes/MinigamePhysicsScenes.h"

namespace {

using namespace wb;

constexpr int kFallingFrames = 150;  // under the 3 s a pin lies before it goes

void StrikeEveryPin(Engine& engine) {
  engine.scenes().LoadSceneImmediately("Minigame_Bowling");
  engine.StepFrames(60 * 4);  // past the countdown
  for (ZombieBowling* pin : engine.FindObjectsOfType<ZombieBowling>()) {
    const Vector3 at = pin->transform()->TransformPoint(pin->GetComponent<BoxCollider>()->center());
    pin->OnHit(at + Vector3(0.2f, 0.3f, 0), glm::normalize(Vector3(0.1f, -0.4f, 0.9f)));
  }
}

void BM_BowlingEveryPinFalling(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  RegisterGameScenes(engine.scenes());
  StrikeEveryPin(engine);
  int frames = 0;
  std::size_t pins = engine.FindObjectsOfType<ZombieBowling>().size();
  for (auto _ : state) {
    if (frames == kFallingFrames) {
      state.PauseTiming();
      StrikeEveryPin(engine);
      frames = 0;
      state.ResumeTiming();
    }
    if (MiniGameManager* game = MiniGameManager::instance) game->win = game->lose = false;
    engine.StepFrames(1);
    ++frames;
  }
  state.SetLabel("one frame step, " + std::to_string(pins) + " pins falling");
}
BENCHMARK(BM_BowlingEveryPinFalling)->Unit(benchmark::kMicrosecond);

constexpr int kChaseFrames = 240;  // 4 s of the hunt, then the field again

void LargestCrowd(Engine& engine) {
  engine.scenes().LoadSceneImmediately("BenchConversionLargest");
  engine.StepFrames(60 * 4);  // past the countdown; the hunt begins
}

void BM_ConversionLargestCrowd(benchmark::State& state) {
  Log::Configure({}, "warn");
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().Register("BenchConversionLargest", [] {
    PhysicsMinigameLayout l;
    LoadPhysicsMinigameLayout(MinigameLayoutFile("Minigame_Conversion"), l);
    l.base.targets = kConversionMost;
    l.startZombie = kConversionMost / 4;
    BuildPhysicsMinigameScene(l);
  });
  LargestCrowd(engine);
  const std::size_t crowd = engine.FindObjectsOfType<MinigameZombieConversion>().size();
  int frames = 0;
  for (auto _ : state) {
    if (frames == kChaseFrames) {
      state.PauseTiming();
      LargestCrowd(engine);
      frames = 0;
      state.ResumeTiming();
    }
    engine.StepFrames(1);
    ++frames;
  }
  state.SetLabel("one frame step, " + std::to_string(crowd) + " characters");
}
BENCHMARK(BM_ConversionLargestCrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
