// The level's head-up display at the window sizes players use, at both ends
// of the interface size, with and without a screen margin, in both hands:
// every piece inside the margin and no two pieces over each other.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UiTestDriver.h"
#include "player/Arrow.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "profile/Game_Manager.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct Piece {
  std::string name;
  ui::UiRect rect;
};

// Screen-wide layers, the centre mark and the passing streak banner are not corner pieces.
bool Skipped(const std::string& n) {
  return n == "Crosshair" || n == "BackGround" || n == "FadeIn" || n == "WindowHolder" || n == "KillStreakText";
}

void Grow(ui::UiRect& box, bool& any, const ui::UiRect& r) {
  if (r.size.x <= 0 || r.size.y <= 0) return;
  if (!any) {
    box = r;
    any = true;
    return;
  }
  Vector2 lo = glm::min(box.min, r.min), hi = glm::max(box.max(), r.max());
  box = {lo, hi - lo};
}

// A piece covers what it draws: its own picture or text and every one shown below it.
void Cover(Transform* t, ui::UiRect& box, bool& any) {
  if (!t->gameObject()->activeInHierarchy()) return;
  auto* rt = t->gameObject()->GetComponent<ui::RectTransform>();
  auto* g = t->gameObject()->GetComponent<ui::Graphic>();
  if (rt && g && g->isActiveAndEnabled() && g->color.a > 0) Grow(box, any, rt->windowRect());
  for (Transform* c : t->children()) Cover(c, box, any);
}

void Collect(Transform* parent, std::vector<Piece>& out) {
  for (Transform* t : parent->children()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || Skipped(go->name())) continue;
    if (!go->GetComponent<ui::RectTransform>()) {  // a plain holder: its children are the pieces
      Collect(t, out);
      continue;
    }
    Piece p{go->name(), {}};
    bool any = false;
    Cover(t, p.rect, any);
    if (any) out.push_back(p);
  }
}

// The quiver's disc sits inside its refill ring: one piece.
bool Together(const Piece& a, const Piece& b) {
  return (a.name == "Quiver" && b.name == "ArrowTimer") || (a.name == "ArrowTimer" && b.name == "Quiver");
}

bool Overlap(const ui::UiRect& a, const ui::UiRect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

std::string Describe(const Piece& p) {
  char s[160];
  std::snprintf(s, sizeof s, "%s [%.0f,%.0f %.0fx%.0f]", p.name.c_str(), p.rect.min.x, p.rect.min.y, p.rect.size.x,
                p.rect.size.y);
  return s;
}

class HudLayoutTest : public EngineTest {
 protected:
  void OpenLevel() {
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Level_1"));
    Step(3);
    // The worst case: a panel for each of three maids.
    for (int i = 0; i < 3; ++i)
      if (GameObject* panel = GameObject::Find("MaidPanel" + std::to_string(i))) panel->SetActive(true);
  }
  std::vector<Piece> Pieces() {
    std::vector<Piece> out;
    for (const char* canvas : {"HUD", "LevelCanvas"})
      if (GameObject* g = GameObject::Find(canvas)) Collect(g->transform(), out);
    return out;
  }
  ui::UiTestDriver driver{engine};
};

TEST_F(HudLayoutTest, EveryPieceFitsInsideTheMarginAndNoneOverlapAnother) {
  OpenLevel();
  Game_Manager* profile = Game_Manager::instance.get();
  ASSERT_TRUE(profile);
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  // The player's margin (reference pixels) and what the device itself keeps
  // (window pixels): a phone's notch on one side, its rounded corners below.
  struct Edges {
    int setting;
    ui::EdgeInsets device;
    const char* what;
  } edges[] = {{0, {}, "no margin"},
               {60, {}, "margin 60"},
               {0, {130, 0, 0, 0}, "a notch on the left"},
               {60, {0, 140, 0, 24}, "margin 60, a notch on the right and a bar below"}};
  for (const Size& s : sizes)
    for (int scale : {Game_Manager::kMinUiScale, 100, Game_Manager::kMaxUiScale})
      for (const Edges& e : edges)
        for (bool left : {false, true}) {
          SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at " + std::to_string(scale) + " %, " + e.what +
                       (left ? ", left-handed" : ""));
          profile->uiScale = scale;
          profile->safeInset = e.setting;
          profile->leftHanded = left;
          ui::UiSystem::Get().SetSafeArea(e.device);
          RenderWorld::Get().SetScreenSize(s.w, s.h);  // the frame's draw lays the UI out at its size
          ui::UiSystem::Get().SetScreenSize(s.w, s.h);
          Step();
          ui::UiSystem::Get().LayoutNow();
          // Per edge, the larger of the setting and the device's inset.
          const float margin = static_cast<float>(e.setting) * static_cast<float>(s.h) / 1080 - 0.5f;
          const float l = std::max(margin, e.device.left - 0.5f), r = std::max(margin, e.device.right - 0.5f);
          const float b = std::max(margin, e.device.bottom - 0.5f), t = std::max(margin, e.device.top - 0.5f);
          std::vector<Piece> pieces = Pieces();
          ASSERT_GE(pieces.size(), 15u) << "the HUD was found";
          for (const Piece& p : pieces) {
            EXPECT_GE(p.rect.min.x, l) << Describe(p);
            EXPECT_GE(p.rect.min.y, b) << Describe(p);
            EXPECT_LE(p.rect.max().x, static_cast<float>(s.w) - r) << Describe(p);
            EXPECT_LE(p.rect.max().y, static_cast<float>(s.h) - t) << Describe(p);
          }
          for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
              EXPECT_FALSE(!Together(pieces[i], pieces[j]) && Overlap(pieces[i].rect, pieces[j].rect)) << Describe(pieces[i]) << " over " << Describe(pieces[j]);
        }
}

// Left-handed, the shoot button sits where the right-handed one is mirrored to:
// a finger held there and lifted shoots an arrow, and the old place does nothing.
TEST_F(HudLayoutTest, TheMirroredShootButtonShootsAndTheOldPlaceDoesNot) {
  const Vector2 rightThumb{1720, 200}, leftThumb{200, 200};
  struct Case {
    bool leftHanded;
    Vector2 at;
    bool shoots;
  } cases[] = {{false, rightThumb, true}, {false, leftThumb, false}, {true, leftThumb, true}, {true, rightThumb, false}};
  Prefs::SetInt("leftHanded", 1);  // as the settings page leaves it: the first level reads it at start
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.leftHanded ? "left-handed" : "right-handed") + (c.at == leftThumb ? ", left" : ", right"));
    OpenLevel();
    Game_Manager* profile = Game_Manager::instance.get();
    ASSERT_TRUE(profile);
    if (first) {
      EXPECT_TRUE(profile->leftHanded) << "read from the store";
    }
    first = false;
    profile->leftHanded = c.leftHanded;
    Step(30);
    ASSERT_TRUE(driver.Click("ShopClose"));
    Step(10);
    const std::size_t before = engine.FindObjectsOfType<Arrow>(true).size();
    InputSystem::Get().InjectTouch(4, TouchPhase::Began, c.at);
    Step(42);  // past the full draw (0.5 s)
    InputSystem::Get().InjectTouch(4, TouchPhase::Ended, c.at);
    Step(2);
    const std::size_t after = engine.FindObjectsOfType<Arrow>(true).size();
    EXPECT_EQ(after > before, c.shoots) << before << " arrows before, " << after << " after";
  }
}

}  // namespace
}  // namespace wb::test
