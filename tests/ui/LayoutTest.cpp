// Rect layout and canvas scaling across window sizes.
#include "tests/ui/UiFixture.h"

namespace wb::ui::test {
namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, OneLayoutFitsPhoneAndDesktopWindows) {
  struct Case { int w, h; float scale; };
  // The scale is the geometric mean of the width and height ratios to 1920 x 1080. For 2400 x 1080
  // that is sqrt(1.25 * 1) = 1.118034.
  const Case cases[] = {{1920, 1080, 1.0f}, {1280, 720, 2.0f / 3.0f}, {2400, 1080, 1.118034f}, {3840, 2160, 2.0f}};
  // A button anchored to the top right corner, and a bar stretched along the bottom.
  RectTransform* corner = MakeRect("Corner", {-20, -10}, {100, 50});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->pivot = {1, 1};
  // On a stretched axis sizeDelta is added to the anchored span, so -40 with a centred pivot
  // leaves a 20 unit gap at both ends.
  RectTransform* bar = MakeRect("Bar", {0, 0}, {-40, 60});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->pivot = {0.5f, 0};
  for (const Case& c : cases) {
    ui.SetScreenSize(c.w, c.h);
    ui.LayoutNow();
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const UiRect& r = corner->windowRect();
    EXPECT_NEAR(r.max().x, c.w - 20 * c.scale, 1e-3f);
    EXPECT_NEAR(r.max().y, c.h - 10 * c.scale, 1e-3f);
    EXPECT_NEAR(r.size.x, 100 * c.scale, 1e-3f);
    EXPECT_NEAR(bar->windowRect().min.x, 20 * c.scale, 1e-3f);
    EXPECT_NEAR(bar->windowRect().size.x, c.w - 40 * c.scale, 1e-3f);
    EXPECT_NEAR(bar->windowRect().min.y, 0, 1e-3f);
  }
}

TEST_F(LayoutTest, ChildrenFollowParentAnchorsPivotAndScale) {
  RectTransform* panel = MakeRect("Panel", {100, 50}, {400, 200});
  RectTransform* child = MakeRect("Child", {10, 0}, {0, 0}, panel->transform());
  // With a zero sizeDelta the anchors alone set the size: half of 400 by all of 200 gives 200 x
  // 200.
  child->SetAnchors({0, 0}, {0.5f, 1});  // left half of the panel
  child->pivot = {0, 0};
  ui.LayoutNow();
  // Panel centred at (960 + 100, 540 + 50): min (860, 490).
  EXPECT_EQ(panel->windowRect().min, Vector2(860, 490));
  EXPECT_EQ(child->windowRect().min, Vector2(870, 490));
  EXPECT_EQ(child->windowRect().size, Vector2(200, 200));

  panel->transform()->SetLocalScale({2, 2, 1});  // grows about its pivot, children with it
  ui.LayoutNow();
  // The pivot stays at (1060, 590) while the half size doubles to (400, 200), which gives min
  // (660, 390). The child's offset of 10 doubles too, so it starts at 680.
  EXPECT_EQ(panel->windowRect().min, Vector2(660, 390));
  EXPECT_EQ(child->windowRect().min, Vector2(680, 390));
  EXPECT_EQ(child->windowRect().size, Vector2(400, 400));
  EXPECT_EQ(child->size(), Vector2(200, 200));  // own units do not change
}

TEST_F(LayoutTest, InactiveBranchesAreNotLaidOutOrHit) {
  Button* b = MakeButton("B", {0, 0});
  ui.LayoutNow();
  // Hitting the button first shows that the later null comes from SetActive and not from a wrong
  // position.
  EXPECT_EQ(ui.Raycast(At({0, 0})), b->gameObject());
  b->gameObject()->SetActive(false);
  ui.LayoutNow();
  EXPECT_EQ(ui.Raycast(At({0, 0})), nullptr);
}

TEST_F(LayoutTest, WorldToScreenMapsClipSpaceToReferencePixels) {
  Matrix4 identity(1.0f);
  // The identity matrix leaves the point in clip space, where -1..1 spans the screen: x = (0.5 +
  // 1) / 2 * 1920 = 1440 and y = (-0.5 + 1) / 2 * 1080 = 270, counted from the bottom.
  Vector3 p = Canvas::WorldToScreenPoint(identity, {0.5f, -0.5f, 0});
  EXPECT_NEAR(p.x, 1440, 1e-3f);
  EXPECT_NEAR(p.y, 270, 1e-3f);
}

}  // namespace
}  // namespace wb::ui::test
