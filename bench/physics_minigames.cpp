// Cost of a bowling frame step with every pin falling: the scene released,
// each pin struck by an arrow's push at once, then the frames while they
// tumble, roll and knock each other (the lane is set up again before the
// first is removed).
#include <benchmark/benchmark.h>

#include "minigames/MiniGameManager.h"
#include "minigames/ZombieBowling.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/GameScenes.h"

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

}  // namespace
