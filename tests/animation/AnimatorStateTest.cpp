// State machine: transitions by parameters, exit times and triggers; root
// motion; the time scale; switching off and on.
#include <gtest/gtest.h>

#include "fx/MotionLibrary.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "tests/animation/AnimationTestWorld.h"

namespace wb::test {
namespace {

// Idle <-> Walk by "walk"; any state -> Attack while "isHitting"; Attack
// returns to Idle at its end; Idle -> Jump on the "jump" trigger.
AnimatorControllerPtr ZombieController() {
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddFloat("walk");
  c->AddBool("isHitting");
  c->AddTrigger("jump");
  c->AddState("Idle", {.length = 2.0f});
  c->AddState("Walk", {.length = 1.0f, .forwardSpeed = 2.0f, .pose = PoseStyle::Walk});
  c->AddState("Attack", {.length = 0.5f, .loop = false, .pose = PoseStyle::Attack});
  c->AddState("Jump", {.length = 0.5f, .loop = false});
  c->AddTransition("Idle", "Walk", {IfGreater("walk", 0.5f)});
  c->AddTransition("Walk", "Idle", {IfLess("walk", 0.1f)});
  // "Any" includes Attack itself, so a flag that stays true must not re-enter the state; the first
  // test below checks this.
  c->AddTransition("Any", "Attack", {IfTrue("isHitting")});
  // Has no condition: reaching normalised time 1.0, 0.5 s in at speed 1, is enough to return to
  // Idle.
  c->AddTransition("Attack", "Idle", {}, {.exitTime = 1.0f});
  c->AddTransition("Idle", "Jump", {IfTrue("jump")});
  return c;
}

TEST_F(AnimatorTest, ParametersDriveTheTransitions) {
  Animator* a = Make(ZombieController());
  EXPECT_TRUE(a->IsInState("Idle"));  // the first state is the default
  // 0.3 lies between the two thresholds, above the 0.1 that ends Walk but short of the 0.5 that
  // leaves Idle, so Idle has to hold.
  a->SetFloat("walk", 0.3f);
  Step(5);
  EXPECT_TRUE(a->IsInState("Idle"));
  a->SetFloat("walk", 1.0f);
  Step();
  EXPECT_TRUE(a->IsInState("Walk"));
  EXPECT_EQ(a->currentStateHash(), Animator::StringToHash("Walk"));
  a->SetFloat("walk", 0.05f);
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));

  a->SetBool("isHitting", true);
  Step();
  EXPECT_TRUE(a->IsInState("Attack"));
  Step(10);  // staying true does not restart it from any state
  // Ten frames are 1/6 s of a 0.5 s clip, about 0.33 normalised. A restart on every frame would
  // keep the time near zero.
  EXPECT_GT(a->normalizedTime(), 0.3f);
  // Cleared before the clip ends, or the "Any" transition would lead from Idle straight back into
  // Attack.
  a->SetBool("isHitting", false);
  StepSeconds(0.4f);  // the exit time ends it
  EXPECT_TRUE(a->IsInState("Idle"));
}

// When several hold, the first added wins, whether it leaves this state or any
// state; a state added after the any-state transitions still has them.
TEST_F(AnimatorTest, TheFirstTransitionAddedWinsAcrossOwnAndAnyState) {
  AnimatorControllerPtr shared = ZombieController();
  auto c = std::const_pointer_cast<AnimatorController>(shared);
  c->AddState("Crawl", {.length = 1.0f});
  c->AddTransition("Walk", "Crawl", {IfTrue("isHitting")});  // after Any -> Attack: never first
  c->AddState("Rest", {.length = 1.0f});
  Animator* a = Make(shared);
  a->SetFloat("walk", 1.0f);
  Step();
  ASSERT_TRUE(a->IsInState("Walk"));
  a->SetFloat("walk", 0.05f);
  a->SetBool("isHitting", true);
  Step();
  EXPECT_TRUE(a->IsInState("Idle")) << "Walk -> Idle was added before Any -> Attack";
  Step();
  EXPECT_TRUE(a->IsInState("Attack"));
  a->CrossFade("Rest", 0);
  Step();
  EXPECT_TRUE(a->IsInState("Attack")) << "the any-state transition reaches a state added after it";
}

TEST_F(AnimatorTest, TriggerIsUsedUpByItsTransition) {
  Animator* a = Make(ZombieController());
  a->SetTrigger("jump");
  Step();
  EXPECT_TRUE(a->IsInState("Jump"));
  // The trigger reads as false once its transition has run; left set, it would fire again the next
  // time Idle is entered.
  EXPECT_FALSE(a->GetBool("jump"));
}

TEST_F(AnimatorTest, CrossFadeBlendsFromTheOldState) {
  Animator* a = Make(ZombieController());
  // Keeps the Walk to Idle transition, which fires below 0.1, from cutting into the fade.
  a->SetFloat("walk", 1);
  a->CrossFade("Walk", 0.5f);
  EXPECT_TRUE(a->IsInState("Walk"));
  ASSERT_NE(a->previousState(), nullptr);
  EXPECT_EQ(a->previousState()->name, "Idle");
  StepSeconds(0.25f);
  // 0.25 s is half of the 0.5 s fade. One frame is worth about 0.033 of weight, so the tolerance
  // allows for a single frame of difference.
  EXPECT_NEAR(a->blendWeight(), 0.5f, 0.05f);
  StepSeconds(0.3f);
  // 0.55 s have passed, more than the fade lasts, so the old state is dropped and the weight is
  // exactly 1.
  EXPECT_EQ(a->previousState(), nullptr);
  EXPECT_EQ(a->blendWeight(), 1.0f);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnored) {
  LogCapture log;
  Animator* a = Make(ZombieController());
  for (int i = 0; i < 3; ++i) {
    a->Play("Wlak");
    a->SetFloat("wlak", 1);
    Step();
  }
  EXPECT_TRUE(a->IsInState("Idle"));
  // Three rounds leave one line for each unknown name. The search minds case, so the state 'Wlak'
  // and the parameter 'wlak' are counted apart.
  EXPECT_EQ(log.Lines("'Wlak'"), 1);
  EXPECT_EQ(log.Lines("'wlak'"), 1);
}

struct RootCase {
  bool applyRootMotion;
  float speed;
  float timeScale;
  float distance;  // expected after one second of real frames
};

class RootMotion : public AnimatorTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootMotion, MovesAlongTheObjectsForward) {
  const RootCase& p = GetParam();
  Animator* a = Make(ZombieController());
  Transform* t = a->transform();
  t->SetPosition({1, 0, 1});
  // With the object turned, movement along world Z instead of its own forward would show in z,
  // which has to stay at 1.
  t->SetRotation(Quat::Euler(0, 90, 0));  // facing +X
  a->applyRootMotion = p.applyRootMotion;
  a->speed = p.speed;
  // At its default of 0 the parameter would send Walk back to Idle, which has no forward speed.
  a->SetFloat("walk", 1);
  a->Play("Walk");
  Time::SetTimeScale(p.timeScale);
  Step(60);
  EXPECT_NEAR(t->position().x, 1 + p.distance, 1e-3f);
  EXPECT_NEAR(t->position().z, 1, 1e-3f);
}

// Walk covers 2 units a second, so with root motion on the distance is 2 * speed * timeScale:
// speed 2 gives 4, time scale 0.5 gives 1. Root motion switched off or a stopped clock gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RootMotion,
                         ::testing::Values(RootCase{true, 1, 1, 2.0f}, RootCase{true, 2, 1, 4.0f},
                                           RootCase{true, 1, 0.5f, 1.0f}, RootCase{false, 1, 1, 0.0f},
                                           RootCase{true, 1, 0, 0.0f}));

TEST_F(AnimatorTest, TimeScaleZeroFreezesTimeAndEvents) {
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddTrigger("pause");
  c->AddState("Attack", {.length = 0.5f});
  c->AddState("Paused", {.length = 0.5f});
  c->AddTransition("Attack", "Paused", {IfTrue("pause")});
  c->AddEvent("Attack", "Hit", 0.5f);
  Animator* a = Make(c);
  Step(10);
  float before = a->normalizedTime();
  int hits = receiver->Count("Hit");
  Time::SetTimeScale(0);
  a->SetTrigger("pause");  // nor does it change state
  Step(120);
  EXPECT_TRUE(a->IsInState("Attack"));
  // Exact equality is meant: a frozen frame must add nothing at all, not merely very little.
  EXPECT_EQ(a->normalizedTime(), before);
  EXPECT_EQ(receiver->Count("Hit"), hits);
  Time::SetTimeScale(1);
  Step();
  // The trigger set during the freeze was kept, so the first running frame takes the transition.
  EXPECT_TRUE(a->IsInState("Paused"));
}

TEST_F(AnimatorTest, UnscaledPopUpReachesFullScaleInAPausedGame) {
  auto c = std::make_shared<AnimatorController>("window");
  c->AddState("Hidden", {.length = 1.0f});
  c->AddState("WindowsHolderPopUp", {.loop = false, .motion = MotionLibrary::Make("WindowsHolderPopUp")});
  Animator* a = Make(c);
  // Lets the clip advance on real frame time; on scaled time the window would stay at scale 0
  // while the game is paused.
  a->updateMode = Animator::UpdateMode::UnscaledTime;
  Time::SetTimeScale(0);
  a->Play("WindowsHolderPopUp", 0);
  // Play with an explicit time poses the object at once: the scale is already 0 before the first
  // Step.
  EXPECT_EQ(a->transform()->localScale(), Vector3(0.0f));
  // StepSeconds turns seconds into frames, here 9, so it works with the clock stopped too.
  StepSeconds(0.15f);
  EXPECT_GT(a->transform()->localScale().x, 0.3f);
  StepSeconds(0.2f);
  // The pause routine waits for exactly one.
  EXPECT_LT(Vec3::SqrMagnitude(a->transform()->localScale() - Vec3::one), 1e-10f);
}

TEST_F(AnimatorTest, SwitchingOffAndOnReturnsToTheDefaultState) {
  Animator* a = Make(ZombieController());
  a->SetFloat("walk", 1);
  Step();
  ASSERT_TRUE(a->IsInState("Walk"));
  a->gameObject()->SetActive(false);
  StepSeconds(1.0f);  // an inactive animator does not advance
  EXPECT_TRUE(a->IsInState("Walk"));
  a->gameObject()->SetActive(true);
  // The reset is visible as soon as the object is active again, with no Step between, and it
  // covers the parameters as well as the state.
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(a->GetFloat("walk"), 0);

  a->keepStateOnDisable = true;
  a->Play("Walk");
  a->SetEnabled(false);
  a->SetEnabled(true);
  // walk is still 0 from the reset above, so a Step before this check would let Walk fall back to
  // Idle.
  EXPECT_TRUE(a->IsInState("Walk"));
}

}  // namespace
}  // namespace wb::test
