/*
 * Runs the page selector on a hand-built hierarchy instead of the real menu scene. The fixture
 * creates cells, arrows and the manager, then steps once so that the manager can set itself up.
 * Tests turn pages through the arrow methods or a held stick, and read back the slide position in
 * state, where 0 is the first page and 1 the second, along with the focused control.
 */
#include "menus/Level.h"
#include "menus/LevelSelectorNewManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Two pages of three cells and the two arrows, no profile (level 1 is the one to play).
class TwoPageTest : public EngineTest {
 protected:
  TwoPageTest() {
    engine.BeginBuild();
    ui::RectTransform* root = ui::RectTransform::Create("Selector");
    ui::RectTransform* contents = ui::RectTransform::Create("Contents", root->transform());
    for (int n = 1; n <= 6; ++n) {
      ui::RectTransform* cell = ui::RectTransform::Create("Cell_" + std::to_string(n), contents->transform());
      cell->gameObject()->AddComponent<ui::Button>();
      cell->gameObject()->AddComponent<Level>()->levelID = n;
    }
    pages = root->gameObject()->AddComponent<LevelSelectorNewManager>();
    pages->contents = contents->gameObject();
    pages->leftArrow = ui::RectTransform::Create("LeftButton", root->transform())->gameObject()->AddComponent<ui::Button>();
    pages->rightArrow = ui::RectTransform::Create("RightButton", root->transform())->gameObject()->AddComponent<ui::Button>();
    engine.EndBuild();
    Step();
  }
  std::string Focused() {
    GameObject* f = ui::EventSystem::current().currentSelectedGameObject();
    return f ? f->name() : "";
  }
  void StepUntil(float state) {
    // The cap of 200 steps makes a stuck slide fail the caller's check instead of hanging. The
    // comparison is exact, so a slide has to land on its target value.
    for (int i = 0; i < 200 && pages->state != state; ++i) Step();
  }
  LevelSelectorNewManager* pages = nullptr;
};

TEST_F(TwoPageTest, ArrowsWrapAndRestartFromWhereTheSlideIs) {
  EXPECT_EQ(pages->state, 0);
  EXPECT_EQ(Focused(), "Cell_1");
  // Left enters a page at its last cell, right at its first. From 0, left wraps to 1 and focuses
  // Cell_6. Halfway, at 0.5, left still goes to 1 and right to 0, just as they would from the page
  // being left.
  struct Case {
    float from;
    bool left;
    float to;
    const char* focus;
  } cases[] = {{0, true, 1, "Cell_6"}, {1, false, 0, "Cell_1"}, {0, false, 1, "Cell_4"},
               {0.5f, true, 1, "Cell_6"}, {0.5f, false, 0, "Cell_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << (c.left ? " left" : " right"));
    pages->state = c.from;
    c.left ? pages->LeftArrow() : pages->RightArrow();
    // Checked before a step: the focus moves at once, ahead of the slide.
    EXPECT_EQ(Focused(), c.focus);
    Step(3);
    EXPECT_NE(pages->state, c.to) << "it slides";
    StepUntil(c.to);
    EXPECT_EQ(pages->state, c.to);
    Step(2);
    // On arrival the left arrow is linked to the first cell of the page now shown.
    ui::Selectable* next = pages->leftArrow->navigation.selectOnRight.get();
    EXPECT_EQ(next->gameObject()->name(), c.to == 0 ? "Cell_1" : "Cell_4");
  }
}

TEST_F(TwoPageTest, HoldingTheStickTowardsAFocusedArrowTurnsThePageAfterTwentyFrames) {
  ui::EventSystem::current().SetSelectedGameObject(pages->rightArrow->gameObject());
  pages->rightArrow->navigation.mode = ui::NavigationMode::None;  // the stick only counts here
  InputSystem::Get().InjectAxis("Horizontal", 1);
  Step(20);
  EXPECT_EQ(Focused(), "RightButton");
  Step(2);
  EXPECT_EQ(Focused(), "Cell_4");
  // An injected axis keeps its value until changed, so the stick is released before waiting for
  // the slide.
  InputSystem::Get().InjectAxis("Horizontal", 0);
  StepUntil(1);
  EXPECT_EQ(pages->state, 1);
}

}  // namespace
}  // namespace wb::test
