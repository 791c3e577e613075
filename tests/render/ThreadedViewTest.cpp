// The render lists are built with the frame's work spread over threads: what
// a camera draws (batches in order, every instance, every joint row) is the
// same with four threads as with one, frame after frame of a level in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiTestDriver.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct Digest {
  std::uint64_t hash = 1469598103934665603ull;
  void Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

// A view as numbers, without addresses, so two engines' views compare.
std::uint64_t DigestOf(const RenderView& view) {
  Digest d;
  for (const auto* list : {&view.opaque, &view.transparent}) {
    d.Add(list->size());
    for (const DrawBatch* b : *list) {
      d.Add(b->mesh->vertices.size());
      d.Add(b->mesh->indices.size());
      d.Add(b->material->color);
      d.Add(b->castShadows);
      d.Add(b->instances.size());
      d.Add(b->instances.data(), b->instances.size() * sizeof(InstanceData));
    }
  }
  d.Add(view.jointRows.size());
  d.Add(view.jointRows.data(), view.jointRows.size() * sizeof(Vector4));
  d.Add(view.spriteVertices.size());
  d.Add(view.spriteVertices.data(), view.spriteVertices.size() * sizeof(SpriteVertex));
  return d.hash;
}

struct LevelViews {
  std::vector<std::uint64_t> views;
  std::vector<RenderStats> stats;
  std::size_t mostJointRows = 0;
};

// Level 18 (the heaviest) from its start shop closed by the player's Return,
// the crowd let out quickly so many bodies walk in view; a view every second.
LevelViews PlayLevel(int threads) {
  struct QuietLog {
    QuietLog() { Log::Configure({}, "error"); }
    ~QuietLog() { Log::Configure({}, "info"); }
  } quiet;
  EngineConfig config = HeadlessConfig(7);
  config.threads = threads;
  Engine engine(config);
  RegisterGameScenes(engine.scenes());
  EXPECT_TRUE(engine.scenes().LoadSceneImmediately("Level_18"));
  ui::UiTestDriver driver(engine);
  engine.StepFrames(2);
  driver.PressKey(KeyCode::Return);
  LevelManager* level = LevelManager::instance;
  if (level) level->zombieSpawnRate = level->minSpawnRate = 0.5f;
  LevelViews run;
  RenderWorld& world = RenderWorld::Get();
  for (int second = 0; second < 20; ++second) {
    engine.StepFrames(60);
    run.views.push_back(DigestOf(world.mainView()));
    run.stats.push_back(world.stats());
    run.mostJointRows = std::max(run.mostJointRows, world.mainView().jointRows.size());
  }
  return run;
}

TEST(ThreadedView, FourThreadsDrawEveryFrameAsOneDoes) {
  const LevelViews one = PlayLevel(1);
  const LevelViews four = PlayLevel(4);
  ASSERT_GT(one.mostJointRows, 3u * 11 * 10) << "ten bodies or more in view at some point";
  ASSERT_EQ(one.views.size(), four.views.size());
  for (std::size_t i = 0; i < one.views.size(); ++i) {
    EXPECT_EQ(one.views[i], four.views[i]) << "second " << i + 1;
    EXPECT_EQ(one.stats[i].instances, four.stats[i].instances) << "second " << i + 1;
    EXPECT_EQ(one.stats[i].culled, four.stats[i].culled) << "second " << i + 1;
    EXPECT_EQ(one.stats[i].batches, four.stats[i].batches) << "second " << i + 1;
  }
}

}  // namespace
}  // namespace wb::test
