// Focus moves, submit and cancel from keys and controllers.
#include <array>

#include "tests/ui/UiFixture.h"

namespace wb::ui::test {
namespace {

class FocusTest : public UiTest {
 protected:
  // 3 x 3 grid of buttons named "r<row>c<col>", row 0 on top, 250 units apart.
  void MakeGrid(bool explicitLinks) {
    // Centres the grid on the canvas with y pointing up: r0c0 sits at (-250, 250) and r2c2 at
    // (250, -250).
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) grid[r][c] = MakeButton(Name('r', r, c), {(c - 1) * 250.0f, (1 - r) * 250.0f});
    if (!explicitLinks) return;
    // Links go in a second pass because they point at buttons further on in the grid, which must
    // exist by then.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        Navigation& n = grid[r][c]->navigation;
        n.mode = NavigationMode::Explicit;
        // Wraps around at the edges, which automatic navigation would not do.
        n.selectOnUp = grid[(r + 2) % 3][c];
        n.selectOnDown = grid[(r + 1) % 3][c];
        // Adding 2 steps back by one modulo 3 without going negative: from column 0, (0 + 2) % 3
        // gives column 2.
        n.selectOnLeft = grid[r][(c + 2) % 3];
        n.selectOnRight = grid[r][(c + 1) % 3];
      }
  }
  static std::string Name(char kind, int r, int c) {
    std::string s(1, kind);
    s += std::to_string(r);
    s += 'c';
    s += std::to_string(c);
    return s;
  }
  std::string Focus() {
    GameObject* s = Selected();
    return s ? s->name() : "";
  }
  std::array<std::array<Button*, 3>, 3> grid{};
};

TEST_F(FocusTest, ExplicitNeighboursFollowArrowKeysAndWrap) {
  MakeGrid(true);
  EventSystem::current().SetSelectedGameObject(grid[0][0]->gameObject());
  struct Move { KeyCode key; const char* expect; };
  // The moves form a chain, each starting where the last one ended. Left from r1c0 wraps to r1c2,
  // and Up from r0c2 wraps to r2c2.
  for (Move m : {Move{KeyCode::RightArrow, "r0c1"}, {KeyCode::DownArrow, "r1c1"}, {KeyCode::LeftArrow, "r1c0"},
                 {KeyCode::LeftArrow, "r1c2"}, {KeyCode::UpArrow, "r0c2"}, {KeyCode::UpArrow, "r2c2"}}) {
    Key(m.key);
    EXPECT_EQ(Focus(), m.expect);
  }
  EXPECT_TRUE(grid[2][2]->hasSelection());
  EXPECT_FALSE(grid[0][0]->hasSelection());
}

TEST_F(FocusTest, ExplicitWithoutANeighbourStays) {
  MakeGrid(false);
  grid[1][1]->navigation.mode = NavigationMode::Explicit;
  // The link points diagonally, past the nearer r1c2, so landing on r0c2 can only come from the
  // link and not from the geometry.
  grid[1][1]->navigation.selectOnRight = grid[0][2];
  EventSystem::current().SetSelectedGameObject(grid[1][1]->gameObject());
  Key(KeyCode::UpArrow);
  EXPECT_EQ(Focus(), "r1c1");
  Key(KeyCode::RightArrow);
  EXPECT_EQ(Focus(), "r0c2");
}

TEST_F(FocusTest, AutomaticNavigationPicksTheNearestControlInThatDirection) {
  MakeGrid(false);
  grid[1][2]->interactable = false;  // skipped
  Step();
  EventSystem::current().SetSelectedGameObject(grid[1][1]->gameObject());
  struct Move { KeyCode key; const char* expect; };
  // The second Up finds nothing above r0c1 and stays. Right from r1c1 passes over the disabled
  // r1c2 to r0c2, and Down from there passes over it again to r2c2.
  for (Move m : {Move{KeyCode::UpArrow, "r0c1"}, {KeyCode::UpArrow, "r0c1"}, {KeyCode::DownArrow, "r1c1"},
                 {KeyCode::RightArrow, "r0c2"}, {KeyCode::DownArrow, "r2c2"}, {KeyCode::LeftArrow, "r2c1"}}) {
    Key(m.key);
    EXPECT_EQ(Focus(), m.expect) << "after key " << static_cast<int>(m.key);
  }
}

TEST_F(FocusTest, HeldStickMovesOnceThenRepeatsAfterTheDelay) {
  MakeGrid(false);
  for (int c = 0; c < 3; ++c) {
    // Puts the extra buttons at x = 250, 500 and 750 on the middle row, so there is still a
    // control to the right after r1c2.
    MakeButton(Name('f', 0, c), {(c + 2) * 250.0f - 250, 0});
  }
  EventSystem::current().SetSelectedGameObject(grid[1][0]->gameObject());
  input.InjectControllerAdded(1, "Pad");
  input.InjectControllerAxis(1, 0, 1.0f);
  Step();  // first move at once
  EXPECT_EQ(Focus(), "r1c1");
  Step(29);  // 0.48 s later: still waiting
  EXPECT_EQ(Focus(), "r1c1");
  // 31 frames since the first move are about 0.52 s at 60 frames a second, enough for one repeat
  // but not two.
  Step(2);  // past 0.5 s: one repeat
  EXPECT_EQ(Focus(), "r1c2");
  Step(6);  // 0.1 s per repeat after that
  EXPECT_EQ(Focus(), "f0c1");
  input.InjectControllerAxis(1, 0, 0.0f);
  // f0c2 is still free to the right, so staying put for a second shows that centring the stick
  // ended the repeat.
  Step(60);
  EXPECT_EQ(Focus(), "f0c1");
}

TEST_F(FocusTest, SubmitClicksTheFocusedButtonAndCancelIsReported) {
  MakeGrid(false);
  int clicks = 0;
  grid[0][0]->onClick.AddListener([&] { ++clicks; });
  Key(KeyCode::Return);  // nothing focused: nothing happens
  EXPECT_EQ(clicks, 0);
  EventSystem::current().SetSelectedGameObject(grid[0][0]->gameObject());
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, 1);

  input.InjectControllerAdded(3, "Pad");
  input.InjectControllerButton(3, 0, true);  // A
  Step();
  EXPECT_EQ(clicks, 2);
  input.InjectControllerButton(3, 0, false);
  input.InjectControllerButton(3, 1, true);  // B
  Step();
  EXPECT_TRUE(EventSystem::current().cancelledThisFrame());
  // B is still held here, so the cancel flag marks the press and not the hold.
  Step();
  EXPECT_FALSE(EventSystem::current().cancelledThisFrame());

  grid[0][0]->interactable = false;
  Key(KeyCode::Return);
  EXPECT_EQ(clicks, 2);
}

TEST_F(FocusTest, AMoveWithNothingFocusedTakesTheFirstSelected) {
  MakeGrid(false);
  EventSystem::current().firstSelectedGameObject = grid[2][1]->gameObject();
  Key(KeyCode::UpArrow);
  // r1c1 lies above r2c1, so the key that takes the first focus does not also move it.
  EXPECT_EQ(Focus(), "r2c1");
}

}  // namespace
}  // namespace wb::ui::test
