// Once warmed up, a frame allocates nothing: the renderer's views, batches,
// instance lists and sprite buffers keep their storage, and a whole level
// frame (zombies, villagers, physics, navigation, animation, audio, UI) does
// too.
#include <atomic>
#include <cstdlib>
#include <new>

#include "fx/ParticlePresets.h"
#include "level/LevelManager.h"
#include "platform/Log.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/UiTestDriver.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "scenes/GameScenes.h"
#include "tests/render/RenderTestScene.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

// Every plain form is replaced, so none pairs a sanitizer's allocator with free().
namespace {
void* Counted(std::size_t n) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
}  // namespace

void* operator new(std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Counted(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace wb::test {
namespace {

using IdleFrame = RenderTest;

TEST_F(IdleFrame, RenderingAWarmSceneAllocatesNothing) {
  GameObject::Create("Sun")->AddComponent<Light>();
  for (int i = 0; i < 50; ++i) Box({(i % 10 - 5) * 1.5f, (i / 10) * 1.5f, 30})->color = {0.1f * (i % 10), 1, 1, 1};
  Box({0, 0, 20}, Material::Create({1, 1, 1, 1}, 0.5f));
  auto* fx = GameObject::Create("Fx")->AddComponent<ParticleSystem>();
  fx->settings = ParticlePresets::Sparkles();
  fx->transform()->SetPosition({0, 0, 15});
  fx->Play();
  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  line->positions = {{0, 0, 10}, {1, 1, 10}, {2, 0, 10}};
  GameObject* mover = GameObject::Create("Mover");
  mover->AddComponent<TrailRenderer>();
  auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
  label->transform()->SetPosition({0, 2, 10});
  label->SetText("Gold 100");
  Step(120);  // storage grows to its working size

  allocations = 0;
  counting = true;
  for (int i = 0; i < 10; ++i) {
    mover->transform()->Translate({0.05f, 0, 0});
    world.Render();
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GT(world.stats().particles, 0);
}

// A level past its start: the start shop closed by its own button (Return on
// the focused PLAY), the first zombie out of the pool and walking, villagers,
// princess, HUD and the quiver's refill counting. Its frames allocate nothing.
// The counted frames come before the second zombie, its first hit and the
// first rescue: those are events, whose allocations are the game's to pool.
TEST(IdleLevelFrame, ASteadyLevelFrameAllocatesNothing) {
  // Quiet for this test only: later tests of the binary count warnings.
  struct QuietLog {
    QuietLog() { Log::Configure({}, "error"); }
    ~QuietLog() { Log::Configure({}, "info"); }
  } quiet;
  Engine engine(HeadlessConfig());
  RegisterGameScenes(engine.scenes());
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_2"));
  ui::UiTestDriver driver(engine);
  engine.StepFrames(2);
  ASSERT_EQ(driver.Focused(), "ShopClose") << "the start shop";
  driver.PressKey(KeyCode::Return);
  LevelManager* level = LevelManager::instance;
  ASSERT_TRUE(level);
  ASSERT_TRUE(level->windows.empty());
  for (int i = 0; i < 60 * 20 && level->zombieIndex == 0; ++i) engine.StepFrames(1);
  ASSERT_EQ(level->zombieIndex, 1) << "the first zombie";
  engine.StepFrames(30);  // its first frames: Start, first path

  allocations = 0;
  counting = true;
  engine.StepFrames(120);
  counting = false;
  ASSERT_EQ(level->zombieIndex, 1) << "no second zombie inside the counted frames";
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace wb::test
