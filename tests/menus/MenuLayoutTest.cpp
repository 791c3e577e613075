#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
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

}  // namespace
}  // namespace wb::test
