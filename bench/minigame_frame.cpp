// Cost of the shooting galleries: building each scene (archer, controller,
// HUD, windows and targets) with its first frame, and one frame step of each
// in mid-run, with the game released and its targets moving. Find the zombie
// (a crowd of 30) and the balloons (24 rising) are the busiest.
#include <benchmark/benchmark.h>

#include "common/MiniGameInteraction.h"
#include "minigames/MiniGameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"

namespace {

using namespace wb;

const char* const kGalleries[] = {"Minigame_Balloons", "Minigame_Targets", "Minigame_Whack", "Minigame_Search",
                                  "Minigame_Apple",    "Minigame_Windmill", "Minigame_Falling"};

void BM_LoadGallery(benchmark::State& state) {
  Log::Configure({}, "warn");
  const char* scene = kGalleries[state.range(0)];
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().Register("Empty", [] {});
  engine.scenes().LoadSceneImmediately(scene);  // the shared sounds, fonts and pictures, made once a run
  engine.StepFrames(1);
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().LoadSceneImmediately("Empty");
    engine.StepFrames(1);
    state.ResumeTiming();
    engine.scenes().LoadSceneImmediately(scene);
    engine.StepFrames(1);
    if (!MiniGameManager::instance) state.SkipWithError("the gallery has no controller");
  }
  state.SetLabel(std::string(scene) + ": scene build + first frame");
}
BENCHMARK(BM_LoadGallery)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GalleryFrame(benchmark::State& state) {
  Log::Configure({}, "warn");
  const char* scene = kGalleries[state.range(0)];
  Engine engine;
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadSceneImmediately(scene);
  engine.StepFrames(60 * 4);  // past the countdown: released and moving
  MiniGameManager* game = MiniGameManager::instance;
  for (auto _ : state) {
    // The clock is held so the run never ends under the benchmark.
    if (game) game->win = game->lose = false;
    engine.StepFrames(1);
  }
  const std::size_t targets = engine.FindObjectsOfType<MiniGameInteraction>().size();
  state.SetLabel(std::string(scene) + ": one frame step in play, " + std::to_string(targets) + " targets");
}
BENCHMARK(BM_GalleryFrame)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
