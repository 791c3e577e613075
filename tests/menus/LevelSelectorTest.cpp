/*
 * Drives the level selector of the real menu scene, reached by pressing Play and then Levels. The
 * stars written to the profile decide which level is active, and that level decides the page and
 * the focused cell on opening. From there the tests follow the explicit links between cells,
 * arrows and the close button, turn pages, and press locked and playable cells.
 */
#include "menus/Level.h"
#include "menus/LevelSelectorManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

class LevelSelectorTest : public MenuTest {
 protected:
  // Levels before `active` won with one star each, so `active` is the level to play.
  void OpenSelectorAt(int active) {
    OpenMenu();
    // For active 11 this stars indices 0 to 9, which are levels 1 to 10; for active 1 it does
    // nothing. Stars are added and never cleared here.
    for (int i = 0; i + 1 < active; ++i) profile()->levels[static_cast<std::size_t>(i)].stars = 1;
    // The profile works out activeLevel from the stars during a step, so the check below needs
    // this one.
    Step();
    ASSERT_EQ(profile()->activeLevel, active);
    ASSERT_TRUE(Press("Play"));
    ASSERT_TRUE(Press("Levels"));
    ASSERT_EQ(Top(), "LevelSelector");
  }
  LevelSelectorManager& pages() { return *Window("LevelSelector")->GetComponent<LevelSelectorManager>(); }
  std::string Neighbour(const std::string& cell, ui::MoveDirection dir) {
    // An empty name stands for no neighbour in that direction, as expected below Level_8.
    ui::Selectable* n = GameObject::Find(cell)->GetComponent<ui::Selectable>()->Find(dir);
    return n ? n->gameObject()->name() : "";
  }
};

TEST_F(LevelSelectorTest, TheActiveLevelChoosesThePageAndTheFocus) {
  // Ten cells fill the first page, so 10 and 11 test the boundary. The active levels must rise,
  // because the profile keeps its stars when OpenSelectorAt loads the menu again.
  struct Case {
    int active, page;
  } cases[] = {{1, 0}, {10, 0}, {11, 1}, {18, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    OpenSelectorAt(c.active);
    EXPECT_EQ(pages().index, c.page);
    EXPECT_EQ(driver.Focused(), "Level_" + std::to_string(c.active));
    // Gives the scrollbar time to slide to the page's resting value.
    Step(120);
    EXPECT_NEAR(pages().scrollbar->value(), c.page == 0 ? pages().position1 : pages().position2, 0.01f);
    EXPECT_TRUE((c.page == 0 ? pages().light1 : pages().light2)->activeSelf());
    EXPECT_FALSE((c.page == 0 ? pages().light2 : pages().light1)->activeSelf());
  }
}

TEST_F(LevelSelectorTest, CellsAndArrowsHaveExplicitNeighbours) {
  OpenSelectorAt(1);
  using D = ui::MoveDirection;
  // A page has rows of five: 3 leads down to 8, while 5 and 10 end their rows and lead to the
  // right arrow. Cells 11 and 16 are linked even while the first page is shown.
  struct Case {
    const char* cell;
    D dir;
    const char* expected;
  } cases[] = {{"Level_5", D::Right, "RightButton"},  {"Level_10", D::Right, "RightButton"},
               {"Level_1", D::Left, "LeftButton"},    {"Level_6", D::Left, "LeftButton"},
               {"Level_11", D::Left, "LeftButton"},   {"Level_16", D::Left, "LeftButton"},
               {"Level_3", D::Up, "LevelSelectorClose"}, {"Level_3", D::Down, "Level_8"},
               {"Level_8", D::Up, "Level_3"},         {"Level_8", D::Down, ""},
               {"Level_4", D::Right, "Level_5"},      {"LeftButton", D::Right, "Level_1"},
               {"RightButton", D::Left, "Level_5"},   {"RightButton", D::Up, "LevelSelectorClose"},
               // the exit is no dead end for a controller
               {"LevelSelectorClose", D::Up, "Level_1"}, {"LevelSelectorClose", D::Left, "LeftButton"},
               {"LevelSelectorClose", D::Right, "RightButton"}};
  for (const Case& c : cases) EXPECT_EQ(Neighbour(c.cell, c.dir), c.expected) << c.cell << " " << int(c.dir);
}

TEST_F(LevelSelectorTest, ArrowsTurnPagesWithinTheirRange) {
  OpenSelectorAt(1);
  ASSERT_TRUE(Press("LeftButton"));
  EXPECT_EQ(pages().index, 0) << "no page before the first";
  ASSERT_TRUE(Press("RightButton"));
  EXPECT_EQ(pages().index, 1);
  EXPECT_EQ(driver.Focused(), "Level_11");
  EXPECT_EQ(Neighbour("LeftButton", ui::MoveDirection::Right), "Level_11");
  EXPECT_EQ(Neighbour("LevelSelectorClose", ui::MoveDirection::Up), "Level_11") << "the exit leads into the page shown";
  // Called directly on the last page, where the index has to stay at 1.
  pages().NextPage();
  Step();
  EXPECT_EQ(pages().index, 1) << "18 levels fill two pages";
  // Going back focuses the last cell of the page, Level_10, whereas going forward focused the
  // first, Level_11.
  pages().RePage();
  Step();
  EXPECT_EQ(driver.Focused(), "Level_10");
}

TEST_F(LevelSelectorTest, ALockedCellOpensTheLockedWindowAndStarsMarkLevelsComplete) {
  OpenSelectorAt(3);
  profile()->levels[0].stars = 3;
  Step(2);  // a cell shows what it copied in its previous step
  auto* first = GameObject::Find("Level_1")->GetComponent<Level>();
  EXPECT_EQ(first->starsAmount, 3);
  EXPECT_TRUE(first->starsHolder[2]->activeSelf());
  EXPECT_FALSE(first->starsHolder[3]->activeSelf());
  EXPECT_TRUE(GameObject::Find("Level_7")->GetComponent<Level>()->lockHolder->activeSelf());

  driver.PressKey(KeyCode::DownArrow);  // from level 3 to level 8, locked
  ASSERT_EQ(driver.Focused(), "Level_8");
  driver.PressKey(KeyCode::Return);
  Step(24);
  EXPECT_EQ(Top(), "LockedLevel");
  EXPECT_EQ(engine.scenes().activeSceneName(), "MainMenu");
  // Closing hands the focus back to the locked cell that opened the window.
  ASSERT_TRUE(Press("LockedLevelClose", /*finger=*/true));
  EXPECT_EQ(Top(), "LevelSelector");
  EXPECT_EQ(driver.Focused(), "Level_8");

  // Kept for last, because playing an unlocked level leaves the menu scene and its windows behind.
  ASSERT_TRUE(Press("Level_3", /*finger=*/true));
  Step(2);
  EXPECT_EQ(engine.scenes().activeSceneName(), "LoadScreen");
}

}  // namespace
}  // namespace wb::test
