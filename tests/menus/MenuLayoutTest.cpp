#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/RenderWorld.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Shadow.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// Window pixels an object covers: its rect, and its drop shadow when it casts one.
ui::UiRect Area(GameObject* go) {
  auto* rect = go->GetComponent<ui::RectTransform>();
  ui::UiRect r = rect->windowRect();
  if (auto* shade = go->GetComponent<ui::Shadow>()) {
    Vector2 shift = shade->effectDistance * rect->unitScale();
    Vector2 lo = glm::min(r.min, r.min + shift), hi = glm::max(r.max(), r.max() + shift);
    r = {lo, hi - lo};
  }
  return r;
}

bool Overlap(const ui::UiRect& a, const ui::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

GameObject* Child(GameObject* parent, const std::string& name) {
  for (Transform* t : parent->transform()->children())
    if (t->gameObject()->name() == name) return t->gameObject();
  ADD_FAILURE() << parent->name() << " has no " << name;
  return parent;
}

class MenuLayoutTest : public MenuTest {
 protected:
  // Fails for each of `behind` the window on top of the stack covers.
  void ExpectInSight(const std::string& window, const std::vector<GameObject*>& behind) {
    ASSERT_EQ(Top(), window);
    for (GameObject* g : behind)
      EXPECT_FALSE(Overlap(Area(Window(window)), Area(g))) << window << " covers " << g->name();
  }
};

TEST_F(MenuLayoutTest, WindowsLeaveWhatTheyOpenOverInSight) {
  OpenMenu();
  // The quit window under the menu's title and subtitle.
  PressEscape();
  Step(24);
  ExpectInSight("ExitWindow", {GameObject::Find("Subtitle")});
  ASSERT_TRUE(Press("ExitNo"));

  // The minigame window over the mode selector keeps that window's title band.
  ASSERT_TRUE(Press("Play"));
  ASSERT_TRUE(Press("Minigames"));
  ExpectInSight("Minigame", {Child(Window("ModeSelector"), "Band")});
  ASSERT_TRUE(Press("MinigameClose"));

  // The locked-level window over the page: the lights and the bar stay clear.
  ASSERT_TRUE(Press("Levels"));
  ASSERT_TRUE(Press("Level_2"));
  GameObject* selector = Window("LevelSelector");
  std::vector<GameObject*> pageBar{Child(selector, "PageScroll")};
  for (Transform* t : selector->transform()->children())
    if (t->gameObject()->name() == "Dot" || t->gameObject()->name().starts_with("Light_"))
      pageBar.push_back(t->gameObject());
  ASSERT_GE(pageBar.size(), 3u);
  ExpectInSight("LockedLevel", pageBar);
  // ... and still hides the whole grid of cells, so no sliver of them shows at its sides.
  ui::UiRect locked = Area(Window("LockedLevel"));
  for (int n = 1; n <= 10; ++n) {
    ui::UiRect cell = Area(GameObject::Find("Level_" + std::to_string(n)));
    EXPECT_TRUE(locked.Contains(cell.min) && locked.Contains(cell.max())) << "cell " << n;
  }
}

// The largest windows stay whole on the screen at the sizes players use: the
// wide phone and the square-ish desktop would otherwise cut their edges off.
TEST_F(MenuLayoutTest, EveryLargeWindowFitsTheScreen) {
  OpenMenu();
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  const std::vector<std::vector<const char*>> paths = {{"SettingsButton"},
                                                       {"SettingsButton", "MoreSettingsButton"},
                                                       {"SettingsButton", "MoreSettingsButton", "ControlsButton"},
                                                       {"Play", "Levels"},
                                                       {"Play", "Minigames"}};
  for (const Size& s : sizes) {
    RenderWorld::Get().SetScreenSize(s.w, s.h);
    ui::UiSystem::Get().SetScreenSize(s.w, s.h);
    Step();
    for (const auto& path : paths) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " " + path.back());
      for (const char* b : path) ASSERT_TRUE(Press(b)) << b;
      ui::UiSystem::Get().LayoutNow();
      const ui::UiRect r = Area(stack().topWindow());
      EXPECT_GE(r.min.x, 0) << Top();
      EXPECT_GE(r.min.y, 0) << Top();
      EXPECT_LE(r.max().x, static_cast<float>(s.w)) << Top();
      EXPECT_LE(r.max().y, static_cast<float>(s.h)) << Top();
      for (int i = 0; i < 4 && !stack().windows.empty(); ++i) {
        PressEscape();
        Step(24);
      }
      ASSERT_TRUE(stack().windows.empty());
    }
  }
}

}  // namespace
}  // namespace wb::test
