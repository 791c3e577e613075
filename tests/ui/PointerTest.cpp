// Pointer presses, clicks, tints, drags and the pointer-over-control test.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestDriver.h"
#include "tests/ui/UiFixture.h"

namespace wb::ui::test {
namespace {

class PointerTest : public UiTest {};

// Records pointer callbacks on a plain image (an on-screen shoot area).
class PressTracker : public Component {
 public:
  void OnPointerDown(const PointerEvent& e) override { held = true, lastFinger = e.pointerId; }
  void OnPointerUp(const PointerEvent&) override { held = false; }
  bool held = false;
  // Starts at a value that no touch in the test uses, so reading 4 proves that OnPointerDown ran.
  int lastFinger = -99;
};

TEST_F(PointerTest, PointerOverControlIsPerFinger) {
  // With the default size of 200 x 80 the button covers x 500..700 and y -340..-260, so (610,
  // -290) further down is inside it.
  MakeButton("Shoot", {600, -300});
  Touch(0, TouchPhase::Began, {600, -300});
  Touch(1, TouchPhase::Began, {-500, 200});  // empty screen: aims the camera
  Step();
  EventSystem& es = EventSystem::current();
  EXPECT_TRUE(es.IsPointerOverGameObject(0));
  EXPECT_FALSE(es.IsPointerOverGameObject(1));
  EXPECT_FALSE(es.IsPointerOverGameObject());  // the mouse is nowhere

  Touch(1, TouchPhase::Moved, {610, -290});  // the second finger slides onto the button
  Touch(0, TouchPhase::Moved, {0, 0});
  Step();
  // The answer follows where a finger is now, not where its touch began: the two fingers have
  // swapped roles.
  EXPECT_FALSE(es.IsPointerOverGameObject(0));
  EXPECT_TRUE(es.IsPointerOverGameObject(1));
  Touch(0, TouchPhase::Ended, {0, 0});
  Touch(1, TouchPhase::Ended, {610, -290});
  Step();
  Step();
  EXPECT_FALSE(es.IsPointerOverGameObject(1));
}

TEST_F(PointerTest, ClickNeedsPressAndReleaseOverTheSameButton) {
  Button* a = MakeButton("A", {0, 0});
  Button* b = MakeButton("B", {400, 0});
  int clicksA = 0, clicksB = 0;
  a->onClick.AddListener([&] { ++clicksA; });
  b->onClick.AddListener([&] { ++clicksB; });

  Touch(0, TouchPhase::Began, {0, 0});
  Step();
  EXPECT_TRUE(a->isPointerDown());
  EXPECT_EQ(clicksA, 0);  // not on the way down
  Touch(0, TouchPhase::Ended, {0, 0});
  Step();
  EXPECT_EQ(clicksA, 1);

  // This touch gives A a press without a release and B a release without a press, so neither may
  // count a click.
  Touch(0, TouchPhase::Began, {0, 0});
  Step();
  Touch(0, TouchPhase::Moved, {400, 0});  // slid off onto another button
  Step();
  Touch(0, TouchPhase::Ended, {400, 0});
  Step();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);

  a->interactable = false;
  UiTestDriver driver(engine);
  // Click returns true although A is disabled, so its result tells that the control was reached,
  // not that onClick ran. The counter has to be checked separately.
  EXPECT_TRUE(driver.Click("A"));
  EXPECT_EQ(clicksA, 1);
  EXPECT_TRUE(driver.Click("B"));
  EXPECT_EQ(clicksB, 1);
  EXPECT_FALSE(driver.Click("NoSuchButton"));
}

TEST_F(PointerTest, TintsFollowTheButtonState) {
  Button* b = MakeButton("B", {0, 0});
  Graphic* g = b->targetGraphic.get();
  ASSERT_NE(g, nullptr);
  // Every state gets its own colour, so a tint from the wrong state cannot pass. MakeButton sets
  // fadeDuration to 0, which is why one Step is enough to reach each tint.
  b->colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  b->colors.selectedColor = {0.9f, 0.9f, 0.9f, 1};
  b->colors.highlightedColor = {0.8f, 0.8f, 1, 1};
  b->colors.disabledColor = {0.3f, 0.3f, 0.3f, 0.5f};
  Step();
  EXPECT_EQ(g->tint(), (Color{1, 1, 1, 1}));

  input.InjectMouseMove(At({0, 0}));  // hover
  Step();
  EXPECT_EQ(g->tint(), (Color{0.8f, 0.8f, 1, 1}));
  input.InjectMouseButton(0, true, At({0, 0}));
  Step();
  EXPECT_EQ(b->currentState(), SelectionState::Pressed);
  EXPECT_EQ(g->tint(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // The mouse stays over the button after the release, so this also checks that Selected wins over
  // the hover colour.
  input.InjectMouseButton(0, false, At({0, 0}));
  Step();
  EXPECT_EQ(b->currentState(), SelectionState::Selected);  // a press focuses it
  EXPECT_EQ(g->tint(), (Color{0.9f, 0.9f, 0.9f, 1}));
  // The button is still hovered and focused here, and the disabled colour must win over both.
  b->interactable = false;
  Step();
  EXPECT_EQ(g->tint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
}

TEST_F(PointerTest, TintsFadeOverTheFadeDuration) {
  Button* b = MakeButton("B", {0, 0});
  b->colors.fadeDuration = 0.1f;
  b->colors.pressedColor = {0, 0, 0, 1};
  Step();
  Touch(0, TouchPhase::Began, {0, 0});
  Step(3);  // the fade starts in the press frame: 3 of 6 frames done
  EXPECT_NEAR(b->targetGraphic->tint().r, 0.5f, 0.02f);
  // Nine frames in total run past the six of the fade. The exact comparison with 0 needs the fade
  // to stop on its end colour without overshooting.
  Step(6);
  EXPECT_EQ(b->targetGraphic->tint().r, 0);
}

TEST_F(PointerTest, TouchingEmptySpaceKeepsTheFocus) {
  Button* a = MakeButton("A", {0, 0});
  MakeImage("Backdrop", {0, 300}, {1000, 100});  // a picture, not a control
  EventSystem::current().SetSelectedGameObject(a->gameObject());
  // The first point hits nothing. The second lies on Backdrop, which covers y 250..350 and can be
  // hit but not focused.
  for (Vector2 p : {Vector2(-800, -400), Vector2(0, 300)}) {
    Touch(0, TouchPhase::Began, p);
    Step();
    Touch(0, TouchPhase::Ended, p);
    Step();
    EXPECT_EQ(Selected(), a->gameObject());
  }
}

TEST_F(PointerTest, PlainImagesGetPointerDownAndUp) {
  Image* area = MakeImage("ShootArea", {500, -300}, {300, 300});
  // The tracker sits on the same object as the Image, which has no Button, so the callbacks must
  // arrive without any control being involved.
  auto* tracker = area->gameObject()->AddComponent<PressTracker>();
  Touch(4, TouchPhase::Began, {500, -300});
  Step();
  EXPECT_TRUE(tracker->held);
  EXPECT_EQ(tracker->lastFinger, 4);
  Touch(4, TouchPhase::Moved, {0, 0});  // released elsewhere still ends the press
  Step();
  Touch(4, TouchPhase::Ended, {0, 0});
  Step();
  EXPECT_FALSE(tracker->held);
}

TEST_F(PointerTest, CanvasGroupsLockAndHideTheirSubtree) {
  RectTransform* window = MakeRect("Window", {0, 0}, {800, 600});
  auto* group = window->gameObject()->AddComponent<CanvasGroup>();
  // The button is a child of the window, so the group's settings reach it only by being applied
  // down the hierarchy.
  Button* b = MakeButton("Inside", {0, 0}, {200, 80}, window->transform());
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  UiTestDriver driver(engine);
  group->interactable = false;
  driver.Click("Inside");
  EXPECT_EQ(clicks, 0);
  // Interaction is turned back on first, so that the miss below can only come from blocksRaycasts.
  group->interactable = true;
  group->blocksRaycasts = false;
  Step();
  EXPECT_FALSE(driver.Click("Inside"));
  group->blocksRaycasts = true;
  driver.Click("Inside");
  // A count of 1 covers the whole sequence: both blocked clicks added nothing and the last one got
  // through.
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ToggleFlipsOnClick) {
  Image* box = MakeImage("Sound", {0, 0}, {80, 80});
  Image* check = MakeImage("Check", {0, 0}, {60, 60}, box->transform());
  auto* t = box->gameObject()->AddComponent<Toggle>();
  t->graphic = check;
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  UiTestDriver driver(engine);
  driver.Click("Sound");
  driver.Click("Sound");
  // The toggle starts switched on, so the first click reports false and the second true.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  t->SetIsOn(false);
  // The check mark's enabled state follows the toggle, and setting the value from code updates it
  // just as a click would.
  EXPECT_FALSE(check->enabled());
}

// Shows a 400 unit view over content 1200 units high. That leaves 800 units of travel, the number
// behind the scroll positions expected in the tests below.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    RectTransform* view = MakeRect("View", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", {0, 0}, {0, 1200}, view->transform());
    // Anchored to the view's top edge with the pivot at its own top, the content has
    // anchoredPosition.y = 0 at the top. The value grows as it moves up, to 800 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    item = MakeButton("Item", {0, -350}, {300, 100}, content->transform());
    // Moves the anchor to the top of the content, so the item's y of -350 is measured down from
    // there.
    item->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    Step();
  }
  // Drags finger 0 by dy canvas units, positive being up, in equal steps with one frame each:
  // DragBy(200, 10) moves 20 units a frame. The last move lands on the release point, so letting
  // go adds no motion. It returns one frame after the release.
  void DragBy(float dy, int frames) {
    Touch(0, TouchPhase::Began, {0, 100});
    Step();
    for (int i = 1; i <= frames; ++i) {
      Touch(0, TouchPhase::Moved, {0, 100 + dy * i / frames});
      Step();
    }
    Touch(0, TouchPhase::Ended, {0, 100 + dy});
    Step();
  }
  ScrollRect* scroll;
  RectTransform* content;
  Button* item;
};

TEST_F(ScrollTest, DraggingScrollsAndTakesTheClickFromTheButtonUnderneath) {
  int clicks = 0;
  item->onClick.AddListener([&] { ++clicks; });
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top shown
  // Without inertia the content rests where the finger leaves it, so the exact offset can be
  // checked.
  scroll->inertia = false;
  DragBy(200, 10);  // finger up: content moves up, showing more below
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
  // 200 of the 800 units are scrolled, and the position counts down from 1 at the top: 1 - 200 /
  // 800 = 0.75.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-3f);
  // A short tap on the item (now higher up) still clicks it.
  UiTestDriver driver(engine);
  driver.Click("Item");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAfterAnOverPull) {
  // With inertia off, the spring alone moves the content after the release.
  scroll->inertia = false;
  DragBy(-300, 10);  // pulled down past the top
  float pulled = content->anchoredPosition.y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -300);  // the rubber band gives less than the finger moved
  Step(60);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, ClampedContentStopsAtTheEdgeAndScrollbarsFollow) {
  scroll->movementType = MovementType::Clamped;
  RectTransform* barRect = MakeRect("Bar", {250, 0}, {20, 400});
  RectTransform* handle = MakeRect("Handle", {0, 0}, {0, 0}, barRect->transform());
  barRect->gameObject()->AddComponent<Image>();
  handle->gameObject()->AddComponent<Image>();
  auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
  bar->direction = ScrollbarDirection::BottomToTop;
  bar->handleRect = handle;
  scroll->verticalScrollbar = bar;
  // The view was created and stepped in the fixture's constructor, before this bar existed, so
  // Start is called by hand once verticalScrollbar is set.
  scroll->Start();
  DragBy(-300, 10);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  scroll->SetVerticalNormalizedPosition(0);
  Step();
  // Position 0 is the bottom of the content, at the full travel of 1200 - 400 = 800.
  EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);
  EXPECT_NEAR(bar->value(), 0, 1e-4f);
  // The handle's share of the bar equals the visible share of the content: 400 / 1200.
  EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4f);
  bar->SetValue(0.5f);  // the bar drives the view
  // Checked without a Step in between: SetValue moves the content at once, to 0.5 * 800 = 400.
  EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
}

TEST_F(ScrollTest, DraggingTheHandleKeepsItWhereItWasGrabbed) {
  RectTransform* barRect = MakeRect("HBar", {0, -450}, {500, 40});
  RectTransform* handle = MakeRect("Handle", {0, 0}, {0, 0}, barRect->transform());
  barRect->gameObject()->AddComponent<Image>();
  handle->gameObject()->AddComponent<Image>();
  auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
  bar->handleRect = handle;
  bar->SetSize(0.2f);  // handle 100 units; 400 units of travel
  Step();
  // Grab 10 units right of the handle's centre (handle spans -250..-150), move 200.
  Touch(0, TouchPhase::Began, {-190, -450});
  Step();
  EXPECT_EQ(bar->value(), 0);  // grabbing does not jump
  Touch(0, TouchPhase::Moved, {-90, -450});
  Step();
  Touch(0, TouchPhase::Moved, {10, -450});
  Step();
  // The two moves add up to 200 of the 400 units of travel, hence 0.5. Centring the handle on the
  // pointer instead would give (10 + 250 - 50) / 400 = 0.525, so the grab offset must be kept.
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  Touch(0, TouchPhase::Ended, {10, -450});
  Step();
  // Pressing the track jumps the handle's centre there.
  Touch(1, TouchPhase::Began, {200, -450});
  Step();
  // The handle's left edge lies half a handle, 50 units, before the pointer. Measured from the
  // track's start at -250 that is 400 of 400 units, so the value is 1, the very end.
  EXPECT_NEAR(bar->value(), (200 + 250 - 50) / 400.0f, 1e-4f);
}

TEST_F(ScrollTest, ScrollbarTakesControllerSteps) {
  RectTransform* barRect = MakeRect("Bar", {0, -450}, {400, 20});
  barRect->gameObject()->AddComponent<Image>();
  auto* bar = barRect->gameObject()->AddComponent<Scrollbar>();
  bar->numberOfSteps = 5;
  EventSystem::current().SetSelectedGameObject(bar->gameObject());
  Key(KeyCode::RightArrow);
  Key(KeyCode::RightArrow);
  // Five steps make four intervals of 0.25, so two presses to the right reach 0.5 and one back
  // gives 0.25.
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  Key(KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);
  // The arrows along the bar's axis change its value, so they must not carry the focus away.
  EXPECT_EQ(Selected(), bar->gameObject());
}

}  // namespace
}  // namespace wb::ui::test
