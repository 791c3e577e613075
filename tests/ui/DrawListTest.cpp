// What the UI hands the renderer: fills, batches, alpha, order and clips.
#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImagePainter.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Shadow.h"
#include "tests/ui/UiFixture.h"

namespace wb::ui::test {
namespace {

class DrawListTest : public UiTest {
 protected:
  const UiDrawList& Build() { return ui.BuildDrawList(1920, 1080); }
  // Area of every triangle in the list, in window pixels.
  static float Area(const UiDrawList& l) {
    float a = 0;
    for (std::size_t i = 0; i + 2 < l.indices.size(); i += 3) {
      const UiVertex& p = l.vertices[l.indices[i]];
      const UiVertex& q = l.vertices[l.indices[i + 1]];
      const UiVertex& r = l.vertices[l.indices[i + 2]];
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
};

TEST_F(DrawListTest, BarFillsCoverTheirShareFromTheOrigin) {
  Image* img = MakeImage("Bar", {0, 0}, {400, 100});  // window x 760..1160, y 490..590 (top down)
  img->type = ImageType::Filled;
  img->fillAmount = 0.25f;
  struct Case { FillMethod m; int origin; float x0, x1, y0, y1; };
  const Case cases[] = {{FillMethod::Horizontal, OriginLeft, 760, 860, 490, 590},
                        {FillMethod::Horizontal, OriginRight, 1060, 1160, 490, 590},
                        {FillMethod::Vertical, OriginBottom, 760, 1160, 565, 590},
                        {FillMethod::Vertical, OriginTop, 760, 1160, 490, 515}};
  for (const Case& c : cases) {
    img->fillMethod = c.m;
    img->fillOrigin = c.origin;
    const UiDrawList& l = Build();
    ASSERT_EQ(l.vertices.size(), 4u);
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const UiVertex& v : l.vertices) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    EXPECT_NEAR(x0, c.x0, 1e-3f);
    EXPECT_NEAR(x1, c.x1, 1e-3f);
    EXPECT_NEAR(y0, c.y0, 1e-3f);
    EXPECT_NEAR(y1, c.y1, 1e-3f);
  }
}

TEST_F(DrawListTest, RadialFillSweepsFromItsOrigin) {
  Image* img = MakeImage("Ring", {0, 0}, {200, 100});
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  struct Case { float fill; int origin; bool clockwise; float area; };
  const Case cases[] = {{0.125f, Origin360Top, true, 0.125f}, {0.25f, Origin360Top, true, 0.25f},
                        {0.5f, Origin360Bottom, false, 0.5f}, {0.75f, Origin360Left, true, 0.75f},
                        {0.999f, Origin360Right, true, 0.999f}, {0.0f, Origin360Top, true, 0}};
  for (const Case& c : cases) {
    img->fillAmount = c.fill;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    EXPECT_NEAR(Area(Build()) / (200 * 100), c.area, 0.002f) << c.fill;
  }
  // A quarter from the top, clockwise, is the top right quadrant (window y runs down).
  img->fillAmount = 0.25f;
  img->fillOrigin = Origin360Top;
  img->fillClockwise = true;
  for (const UiVertex& v : Build().vertices) {
    EXPECT_GE(v.x, 960 - 1e-3f);
    EXPECT_LE(v.y, 540 + 1e-3f);
  }
}

TEST_F(DrawListTest, SolidColoursShareTheTextsBatchAndPicturesHaveTheirOwn) {
  MakeImage("Solid", {0, 0}, {100, 100});
  Text* t = MakeRect("Label", {0, -200}, {300, 60})->gameObject()->AddComponent<Text>();
  t->text = "Hello";
  t->fontSize = 30;
  Image* pic = MakeImage("Pic", {0, 200}, {100, 100});
  pic->sprite = ImagePainter::Create(8, 8, {1, 0, 0, 1});
  MakeImage("Solid2", {0, 230}, {100, 100});  // over the picture
  const UiDrawList& l = Build();
  ASSERT_EQ(l.batches.size(), 3u);
  EXPECT_TRUE(l.batches[0].isFontAtlas);
  EXPECT_EQ(l.batches[0].picture, &ui.font().atlas());
  EXPECT_EQ(l.batches[0].indexCount, 6u + 5 * 6);  // the solid quad and five glyphs
  EXPECT_EQ(l.batches[1].picture, pic->sprite.get());
  EXPECT_FALSE(l.batches[1].isFontAtlas);
  EXPECT_TRUE(l.batches[2].isFontAtlas);
  // The solid quad samples a fully covered texel.
  const UiVertex& v = l.vertices[0];
  EXPECT_EQ(ui.font().atlas().pixel(static_cast<int>(v.u * 1024), static_cast<int>(v.v * 1024))[3], 255);
}

TEST_F(DrawListTest, ABatchJoinsAnEarlierOneOfItsPictureWhenNothingBetweenCoversIt) {
  // Icon, label, icon, label side by side, then a solid over the second icon.
  ImagePtr sheet = ImagePainter::Create(8, 8, {1, 1, 1, 1});
  auto icon = [&](const char* name, Vector2 at) { MakeImage(name, at, {60, 60})->sprite = sheet; };
  auto label = [&](const char* name, Vector2 at) {
    RectTransform* rt = MakeRect(name, at, {200, 60});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = "12";
    t->fontSize = 30;
    t->alignment = TextAnchor::MiddleCenter;
    return rt;
  };
  icon("IconA", {-300, 200});
  RectTransform* labelA = label("LabelA", {-150, 200});
  icon("IconB", {-300, 100});
  label("LabelB", {-150, 100});
  MakeImage("Cover", {-300, 100}, {20, 20});
  const UiDrawList& l = Build();
  ASSERT_EQ(l.batches.size(), 2u);
  EXPECT_EQ(l.batches[0].picture, sheet.get());
  EXPECT_EQ(l.batches[0].indexCount, 12u);
  EXPECT_TRUE(l.batches[1].isFontAtlas);
  EXPECT_EQ(l.batches[1].indexCount, 4u * 6 + 6);
  // The cover still draws after the icon it lies on: its quad is the last of the texts' batch.
  const UiVertex& last = l.vertices[l.indices.back()];
  EXPECT_NEAR(last.x, 960 - 300, 11);
  EXPECT_EQ(l.indices.size(), 12u + 30u);

  // Once a label lies across the second icon, that icon waits for it, and so
  // do the texts behind the cover: nothing joins.
  labelA->anchoredPosition = {-300, 110};
  EXPECT_EQ(Build().batches.size(), 4u);
}

TEST_F(DrawListTest, GroupsFadeHigherCanvasesDrawLaterAndMasksClip) {
  RectTransform* panel = MakeRect("Panel", {0, 0}, {200, 200});
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->gameObject()->AddComponent<RectMask2D>();
  Image* inner = MakeImage("Inner", {0, 0}, {400, 50}, panel->transform());
  inner->color = {1, 1, 1, 0.8f};

  RectTransform* topRoot = RectTransform::Create("Overlay");
  topRoot->gameObject()->AddComponent<Canvas>()->sortOrder = 5;
  canvas->sortOrder = 1;
  RectTransform* over = RectTransform::Create("OverImage", topRoot->transform());
  over->sizeDelta = {10, 10};
  over->gameObject()->AddComponent<Image>()->color = {0, 0, 1, 1};

  const UiDrawList& l = Build();
  ASSERT_EQ(l.batches.size(), 2u);  // the clip splits them
  EXPECT_NEAR(l.vertices[0].a, 0.4f, 1e-6f);
  EXPECT_EQ(l.batches[0].clipX, 860);
  EXPECT_EQ(l.batches[0].clipW, 200);
  EXPECT_EQ(l.batches[1].clipW, 0);
  EXPECT_EQ(l.vertices.back().b, 1);  // the overlay canvas comes last
  // The part of Inner outside the mask is not hit either.
  EXPECT_EQ(ui.Raycast(At({150, 0})), nullptr);
  EXPECT_EQ(ui.Raycast(At({50, 0})), inner->gameObject());
}

TEST_F(DrawListTest, ShadowsDrawAnOffsetCopyUnderneath) {
  Image* img = MakeImage("Title", {0, 0}, {100, 50});
  img->color = {1, 1, 1, 0.5f};
  auto* shadow = img->gameObject()->AddComponent<Shadow>();
  shadow->effectDistance = {4, -6};
  shadow->effectColor = {0, 0, 0, 0.8f};
  const UiDrawList& l = ui.BuildDrawList(3840, 2160);  // canvas scale 2: the offset scales too
  ASSERT_EQ(l.vertices.size(), 8u);
  EXPECT_EQ(l.vertices[0].x - l.vertices[4].x, 8);
  EXPECT_EQ(l.vertices[0].y - l.vertices[4].y, 12);  // window y runs down
  EXPECT_EQ(l.vertices[0].r, 0);
  EXPECT_NEAR(l.vertices[0].a, 0.4f, 1e-6f);
  EXPECT_EQ(l.vertices[4].r, 1);
}

TEST_F(DrawListTest, PreserveAspectFitsThePicture) {
  Image* img = MakeImage("Icon", {0, 0}, {400, 100});
  img->sprite = ImagePainter::Create(20, 10);
  img->preserveAspect = true;
  const UiDrawList& l = Build();
  EXPECT_NEAR(std::fabs(l.vertices[1].x - l.vertices[0].x), 200, 1e-3f);
}

TEST(ImagePainterTest, ShapesCoverTheirInsideWithSoftEdges) {
  ImagePtr img = ImagePainter::Create(64, 64);
  ImagePainter::FillCircle(*img, 32, 32, 20, {1, 0, 0, 1});
  EXPECT_EQ(img->pixel(32, 32)[3], 255);
  EXPECT_EQ(img->pixel(32, 32)[0], 255);
  EXPECT_EQ(img->pixel(2, 2)[3], 0);
  int edge = img->pixel(46, 45)[3];  // on the rim: partly covered
  EXPECT_GT(edge, 0);
  EXPECT_LT(edge, 255);

  ImagePtr star = ImagePainter::Create(100, 100);
  ImagePainter::FillStar(*star, 50, 50, 45, 18, 5, {1, 1, 0, 1});
  EXPECT_EQ(star->pixel(50, 50)[3], 255);
  EXPECT_EQ(star->pixel(50, 8)[3], 255);  // the top tip
  EXPECT_EQ(star->pixel(20, 10)[3], 0);   // between two tips

  ImagePtr grad = ImagePainter::Create(4, 11);
  ImagePainter::LinearGradient(*grad, {0, 0, 0, 1}, {1, 1, 1, 1});
  EXPECT_EQ(grad->pixel(0, 0)[0], 0);
  EXPECT_EQ(grad->pixel(0, 5)[0], 128);
  EXPECT_EQ(grad->pixel(0, 10)[0], 255);

  ImagePtr rr = ImagePainter::Create(40, 40);
  ImagePainter::FillRoundedRect(*rr, 0, 0, 40, 40, 10, {1, 1, 1, 1});
  EXPECT_EQ(rr->pixel(0, 0)[3], 0);  // the corner is cut
  EXPECT_EQ(rr->pixel(20, 0)[3], 255);
}

}  // namespace
}  // namespace wb::ui::test
