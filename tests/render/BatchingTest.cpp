/*
 * Builds small scenes of boxes, steps the engine and checks how the render world grouped them for
 * drawing. The tests read the main view's opaque and transparent batch lists, whose entries hold
 * the instances drawn together, and the frame's counters. Scene changes show in both only after a
 * Step, so each check follows one.
 */
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/Light.h"
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

using Batching = RenderTest;

TEST_F(Batching, IdenticalBoxesDrawInOneInstancedCall) {
  // A grid of 20 columns by 10 rows, 1.5 apart: x runs from -15 to 13.5 and y from -7.5 to 6. At
  // depth 40 all of it is in view, which the count of 200 instances relies on.
  for (int i = 0; i < 200; ++i) Box({(i % 20 - 10) * 1.5f, (i / 20 - 5) * 1.5f, 40});
  Step();
  const RenderView& v = world.mainView();
  ASSERT_EQ(v.opaque.size(), 1u);
  EXPECT_EQ(v.opaque[0]->instances.size(), 200u);
  EXPECT_EQ(world.stats().instances, 200);
  // Sky + the one batch; no sun, so no shadow pass.
  EXPECT_EQ(world.stats().drawCalls, 2);
}

TEST_F(Batching, TintKeepsTheBatchWhileMaterialMeshAndShadowSplitIt) {
  Box({0, 0, 10})->color = {1, 0, 0, 1};
  Box({1, 0, 10})->color = {0, 1, 0, 1};
  Box({2, 0, 10}, Material::Create({0, 0, 1, 1}));
  Box({3, 0, 10})->castShadows = false;
  Box({4, 0, 10})->SetPrimitive(PrimitiveType::Sphere);
  GameObject::Create("Sun")->AddComponent<Light>();
  Step();
  const RenderView& v = world.mainView();
  // The two tinted boxes share a batch; the other material, the box without shadows and the sphere
  // take one each.
  EXPECT_EQ(v.opaque.size(), 4u);
  // Sky, four batches, three of them cast shadows.
  EXPECT_EQ(world.stats().drawCalls, 1 + 4 + 3);
  // The pair is found by its size, so the test doesn't depend on batch order; the count proves the
  // colour checks ran.
  std::size_t tinted = 0;
  for (const DrawBatch* b : v.opaque)
    if (b->instances.size() == 2) {
      ++tinted;
      EXPECT_EQ(b->instances[0].color, Vector4(1, 0, 0, 1));
      EXPECT_EQ(b->instances[1].color, Vector4(0, 1, 0, 1));
    }
  EXPECT_EQ(tinted, 1u);
}

TEST_F(Batching, SeeThroughMaterialsDrawAfterSolidOnesFarthestFirst) {
  // Glass is see-through by the second argument, smoke by its colour's alpha.
  MaterialPtr glass = Material::Create({1, 1, 1, 1}, 0.5f);
  MaterialPtr smoke = Material::Create({1, 1, 1, 0.4f});
  Box({0, 0, 5}, glass);
  Box({0, 0, 30}, smoke);
  Box({0, 0, 10});
  Step();
  const RenderView& v = world.mainView();
  ASSERT_EQ(v.opaque.size(), 1u);
  ASSERT_EQ(v.transparent.size(), 2u);
  EXPECT_EQ(v.transparent[0]->material, smoke);
  // Glass at depth 5 comes after smoke at 30, and its 0.5 reaches the instance's alpha.
  EXPECT_FLOAT_EQ(v.transparent[1]->instances[0].color.a, 0.5f);
}

// A window run that skips drawing its early frames must build them as ever:
// the world may read what a frame laid out.
TEST_F(Batching, WithDrawingOffTheFrameIsBuiltButTheBackendSeesNone) {
  struct Counting : HeadlessRenderBackend {
    int frames = 0;
    void BeginFrame(int w, int h) override {
      ++frames;
      HeadlessRenderBackend::BeginFrame(w, h);
    }
  };
  auto owned = std::make_unique<Counting>();
  // Ownership moves to the world below, so this plain pointer is kept to read the count.
  Counting* backend = owned.get();
  world.SetBackend(std::move(owned));
  for (int i = 0; i < 3; ++i) Box({float(i), 0, 10});
  world.SetDrawing(false);
  Step();
  EXPECT_EQ(backend->frames, 0);
  ASSERT_EQ(world.mainView().opaque.size(), 1u);
  EXPECT_EQ(world.mainView().opaque[0]->instances.size(), 3u);
  // Sky and one batch are counted even with drawing off.
  EXPECT_EQ(world.stats().drawCalls, 2);
  world.SetDrawing(true);
  Step();
  EXPECT_EQ(backend->frames, 1);
}

TEST_F(Batching, SwitchedOffAndDestroyedRenderersLeaveTheFrame) {
  MeshRenderer* a = Box({0, 0, 10});
  MeshRenderer* b = Box({1, 0, 10});
  Box({2, 0, 10});
  a->gameObject()->SetActive(false);
  Destroy(b->gameObject());
  Step();
  // Of three boxes one is inactive and one destroyed; switching the first back on makes two.
  EXPECT_EQ(world.stats().instances, 1);
  a->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(world.stats().instances, 2);
}

TEST_F(Batching, RendererWithoutMeshIsSkipped) {
  Box({0, 0, 10})->mesh = nullptr;
  Box({1, 0, 10});
  Step(2);
  EXPECT_EQ(world.stats().instances, 1);
}

}  // namespace
}  // namespace wb::test
