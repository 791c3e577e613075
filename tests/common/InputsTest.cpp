// The five game questions and the controller list's one-frame refresh rule.
#include <functional>

#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "common/ArcheryLinks.h"
#include "common/Inputs.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

class InputsTest : public EngineTest {
 protected:
  // The base class is constructed first, so the engine already exists when its input system is
  // looked up here.
  InputsTest() : input(InputSystem::Get()) {}
  Inputs* MakeInputs(bool testPC = false) {
    auto* in = GameObject::Create("Inputs")->AddComponent<Inputs>();
    // AddComponent has already run Awake by now, so only code that runs later can see this value
    // of testPC.
    in->testPC = testPC;
    return in;
  }
  InputSystem& input;
};

// Records what a component that steps before Inputs sees each frame.
class Asker : public Component {
 public:
  std::vector<bool> shoot;
  void Update() override { shoot.push_back(Inputs::instance && Inputs::instance->Shoot()); }
};

// One row of the table: press injects the device state, and shoot and zoom are the answers
// expected a frame later.
struct ShootCase {
  const char* name;
  bool testPC;
  std::function<void(InputSystem&)> press;
  bool shoot, zoom;
};

class InputsShootZoom : public InputsTest, public ::testing::WithParamInterface<ShootCase> {};

TEST_P(InputsShootZoom, AnswersFromTriggersMouseAndNothingElseWithoutAController) {
  const ShootCase& c = GetParam();
  Inputs* in = MakeInputs(c.testPC);
  // The first Step lets Inputs start with nothing pressed; the second makes the injected state
  // visible to it.
  Step();
  c.press(input);
  Step();
  EXPECT_EQ(in->Shoot(), c.shoot);
  EXPECT_EQ(in->Zoom(), c.zoom);
  // No row adds a controller, so these two must stay false even when a trigger axis is pulled.
  EXPECT_FALSE(in->PowerUps());
  EXPECT_FALSE(in->GetJoystickButton(0));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, InputsShootZoom,
    ::testing::Values(
        ShootCase{"Nothing", true, [](InputSystem&) {}, false, false},
        ShootCase{"RightTrigger", false, [](InputSystem& i) { i.InjectAxis("RT", 1); }, true, false},
        ShootCase{"LeftTrigger", false, [](InputSystem& i) { i.InjectAxis("LT", 1); }, false, true},
        ShootCase{"MouseLeftOnPC", true, [](InputSystem& i) { i.InjectMouseButton(0, true, {5, 5}); }, true, false},
        ShootCase{"MouseRightOnPC", true, [](InputSystem& i) { i.InjectMouseButton(1, true, {5, 5}); }, false, true},
        ShootCase{"MouseIgnoredOffPC", false,
                  [](InputSystem& i) {
                    i.InjectMouseButton(0, true, {5, 5});
                    i.InjectMouseButton(1, true, {5, 5});
                  },
                  false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputsTest, ControllerButtonsReadFalseUntilTheListIsRefreshed) {
  auto* asker = GameObject::Create("Asker")->AddComponent<Asker>();  // steps before Inputs
  Inputs* in = MakeInputs();
  Step();
  input.InjectControllerAdded(7, "Pad");
  input.InjectControllerButton(7, 0, true);
  Step();  // Asker still sees the old, empty list
  Step();
  ASSERT_EQ(asker->shoot.size(), 3u);
  // Entry 0 is the frame before the pad existed. In entry 1 Asker runs before Inputs has refreshed
  // its list, and in entry 2 it finds the list filled the frame before.
  EXPECT_FALSE(asker->shoot[1]);
  EXPECT_TRUE(asker->shoot[2]);
  EXPECT_TRUE(in->GetJoystickButton(0));
  // The pad is already listed by now, so a single Step is enough for this button to be seen.
  input.InjectControllerButton(7, 3, true);
  Step();
  EXPECT_TRUE(in->PowerUps());
}

TEST_F(InputsTest, CancelCountsOnceWhileEscapeIsHeldAndNeverInTheTutorial) {
  Inputs* in = MakeInputs();
  Step();
  input.InjectKey(KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(in->Cancel());
  Step();
  EXPECT_FALSE(in->Cancel());
  // The key has to be released for a frame, or the next injection would be a continued hold and
  // Cancel would be false for that reason alone.
  input.InjectKey(KeyCode::Escape, false);
  Step();

  TutorialLink tutorial;
  ArcheryLinks::Get().tutorial = &tutorial;
  input.InjectKey(KeyCode::Escape, true);
  Step();
  EXPECT_FALSE(in->Cancel());
  // The link points at a local of this test, and the engine outlives it, so it must be cleared
  // before the function returns.
  ArcheryLinks::Get().tutorial = nullptr;
}

TEST_F(InputsTest, ASecondInputsRemovesItselfAndTheFirstKeepsServing) {
  Inputs* first = MakeInputs();
  GameObject* second = GameObject::Create("Inputs2");
  second->AddComponent<Inputs>();
  // The Ref turns empty once the object is destroyed, so it can be tested after the Step, where
  // the raw pointer would dangle.
  Ref<GameObject> secondRef(second);
  Step();
  EXPECT_EQ(Inputs::instance.get(), first);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(first->gameObject()->sceneId(), GameObject::PersistentScene);
}

}  // namespace
}  // namespace wb::test
