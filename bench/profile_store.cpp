// Cost of the profile: its frame step (unlock rule over the whole level
// table) and a full Save, in memory and as one SQLite transaction on disk.
#include <filesystem>
#include <random>

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"

namespace {

using namespace wb;

// The profile gets its level table and power-ups between BeginBuild and EndBuild, so both are
// filled in before the build closes. The engine must outlive the returned pointer.
Game_Manager* MakeProfile(Engine& engine) {
  engine.BeginBuild();
  auto* profile = GameObject::Create("GameManager")->AddComponent<Game_Manager>();
  profile->levels = GameData::Load().levels;
  profile->powerUps = GameData::DefaultPowerUps();
  engine.EndBuild();
  return profile;
}

// Runs as the argument of Engine's constructor, so logging is already cut to errors when the
// engine starts. Without a dir, dataDir stays empty, as the in-memory runs need.
EngineConfig Headless(std::filesystem::path dir = {}) {
  Log::Configure({}, "error");
  EngineConfig c;
  c.dataDir = std::move(dir);
  return c;
}

void BM_ProfileFrame(benchmark::State& state) {
  Engine engine(Headless());
  Game_Manager* profile = MakeProfile(engine);
  // Levels 0 to 11 get 2 stars each, so the table must hold at least twelve.
  for (int i = 0; i < 12; ++i) profile->levels[i].stars = 2;
  engine.StepFrames(2);
  for (auto _ : state) engine.Step(engine.config().fixedFrameTime);
  benchmark::DoNotOptimize(profile->activeLevel);
}
BENCHMARK(BM_ProfileFrame);

void BM_ProfileSaveInMemory(benchmark::State& state) {
  Engine engine(Headless());
  Game_Manager* profile = MakeProfile(engine);
  for (auto _ : state) {
    // Changes the profile before each Save, so no two saves write the same gold.
    ++profile->gold;
    profile->Save();
  }
}
BENCHMARK(BM_ProfileSaveInMemory);

void BM_ProfileSaveToFile(benchmark::State& state) {
  // The random suffix keeps runs that overlap out of each other's directory.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wallbow-bench-" + std::to_string(std::random_device{}()));
  {
    Engine engine(Headless(dir));
    Game_Manager* profile = MakeProfile(engine);
    for (auto _ : state) {
      ++profile->gold;
      profile->Save();
    }
  }
  // The inner block has ended, so the engine is destroyed before its data directory is deleted.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProfileSaveToFile)->Unit(benchmark::kMicrosecond);

}  // namespace
