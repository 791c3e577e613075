// Once warmed up, building and submitting a frame allocates nothing: views,
// batches, instance lists and sprite buffers keep their storage.
#include <atomic>
#include <cstdlib>
#include <new>

#include "fx/ParticlePresets.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

}  // namespace
}  // namespace wb::test
