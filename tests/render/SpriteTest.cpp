#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

using Sprites = RenderTest;

TEST_F(Sprites, LinesAndTrailsShareOneBatch) {
  GameObject* g = GameObject::Create("Line");
  auto* line = g->AddComponent<LineRenderer>();
  line->positions = {{-1, 0, 10}, {0, 1, 10}, {1, 0, 10}};
  GameObject* mover = GameObject::Create("Arrow");
  mover->transform()->SetPosition({0, 0, 8});
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->minVertexDistance = 0.05f;
  for (int i = 0; i < 10; ++i) {
    mover->transform()->Translate({0.2f, 0, 0});
    Step();
  }
  const RenderView& v = world.mainView();
  ASSERT_EQ(v.spriteBatches.size(), 1u);
  // Two segments of line + one per trail point pair; two triangles each.
  std::size_t segments = 2 + (trail->points().size() - 1);
  EXPECT_EQ(v.spriteBatches[0].indexCount, segments * 6);
  // Old trail points go after `time` seconds once the object rests.
  Step(static_cast<int>(trail->time * 60) + 2);
  EXPECT_TRUE(trail->points().size() <= 1);
}

TEST_F(Sprites, WorldTextLaysOutOneQuadPerVisibleGlyph) {
  if (!world.font()) GTEST_SKIP() << "no DejaVu font on this machine";
  GameObject* g = GameObject::Create("Label");
  g->transform()->SetPosition({0, 0, 10});
  auto* text = g->AddComponent<TextMesh>();
  text->SetText("Año 3");  // the space draws nothing
  Step();
  const RenderView& v = world.mainView();
  ASSERT_EQ(v.spriteBatches.size(), 1u);
  EXPECT_EQ(v.spriteBatches[0].indexCount, 4u * 6);
  EXPECT_EQ(v.spriteBatches[0].picture, &world.font()->image());
  // Centred on its object: the quads straddle the object's screen position.
  float minX = 1e9f, maxX = -1e9f;
  for (const SpriteVertex& s : v.spriteVertices) {
    minX = std::min(minX, s.position.x);
    maxX = std::max(maxX, s.position.x);
  }
  EXPECT_NEAR(minX + maxX, 0.0f, 0.1f);
}

}  // namespace
}  // namespace wb::test
