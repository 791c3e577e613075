// The order in which the engine calls a component, across creation during a
// frame, switching off and on, and destruction.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

using Calls = std::vector<std::string>;

// Writes an entry such as "a.Update" to a log shared by all recorders of a test, so one list shows
// how the calls of several objects interleave.
class Recorder : public Component {
 public:
  Recorder(Calls* log, std::string id) : log_(log), id_(std::move(id)) {}
  int configured = 0;     // set by the builder before Awake
  // Stays at -1 until Awake runs, which tells "not called" apart from "called with the default 0".
  int seenInAwake = -1;
  std::function<void()> onUpdate;

  void Awake() override { seenInAwake = configured; Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override { Add("Start"); }
  void Update() override {
    Add("Update");
    // Runs after the Update entry is written, so whatever the callback causes appears later in the
    // log.
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override { Add("OnDestroy"); }

 private:
  void Add(const char* what) { log_->push_back(id_ + "." + what); }
  Calls* log_;
  std::string id_;
};

class LifecycleTest : public EngineTest {
 protected:
  // The log outlives nothing the engine does at shutdown otherwise.
  ~LifecycleTest() override { engine.Shutdown(); }
  Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    return engine.CreateObject(id, parent)->AddComponent<Recorder>(&log, id);
  }
  Calls log;
};

// Awake and OnEnable already run inside Make. Start waits for the first frame, and the second
// frame adds only the two updates.
TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartUpdateLateInOrder) {
  Make("a");
  Step();
  Step();
  EXPECT_EQ(log, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update",
                        "a.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  engine.BeginBuild();
  Recorder* r = Make("a");
  r->configured = 7;
  EXPECT_TRUE(log.empty());
  // Closing the scope runs Awake and OnEnable but not Start, which still needs a frame.
  engine.EndBuild();
  EXPECT_EQ(r->seenInAwake, 7);
  EXPECT_EQ(log, (Calls{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  Recorder* spawner = Make("s");
  Step();
  log.clear();
  spawner->onUpdate = [&] {
    spawner->onUpdate = nullptr;
    Make("n");
  };
  Step();
  // The new object wakes in the middle of its spawner's Update but takes no part in the rest of
  // that frame, not even LateUpdate.
  EXPECT_EQ(log, (Calls{"s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
  log.clear();
  Step();
  // Start of the newcomer comes before every Update of the frame, including that of the older
  // object.
  EXPECT_EQ(log, (Calls{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, SwitchingOffAndOnKeepsAwakeAndStartOnce) {
  Recorder* r = Make("a");
  Step();
  r->gameObject()->SetActive(false);
  Step();
  r->gameObject()->SetActive(true);
  Step();
  // The frame spent switched off adds nothing beyond OnDisable, and coming back repeats OnEnable
  // but neither Awake nor Start.
  EXPECT_EQ(log, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnEnable",
                        "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveFlag) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c", parent->transform());
  Step();
  parent->gameObject()->SetActive(false);
  EXPECT_TRUE(child->gameObject()->activeSelf());
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // Clearing here drops the entries written by the switch itself, so anything found after the Step
  // would be an update that should not have run.
  log.clear();
  Step();
  EXPECT_TRUE(log.empty());
  parent->gameObject()->SetActive(true);
  EXPECT_TRUE(child->isActiveAndEnabled());
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  engine.BeginBuild();
  Recorder* r = Make("a");
  // The component is disabled while its object stays active: it still gets Awake, but OnEnable and
  // Start are held back until it is enabled, however many frames pass.
  r->SetEnabled(false);
  engine.EndBuild();
  Step(3);
  EXPECT_EQ(log, (Calls{"a.Awake"}));
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(log, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  Recorder* a = Make("a");
  Recorder* b = Make("b");
  Step();
  log.clear();
  // The Ref reports the destruction, whereas b itself must not be touched after the Step.
  Ref<Recorder> ref(b);
  a->onUpdate = [&] { Destroy(b->gameObject()); };
  Step();
  // b still runs its step in the frame it was destroyed in, then goes.
  EXPECT_EQ(log, (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenFirst) {
  Recorder* p = Make("p");
  Recorder* c = Make("c", p->transform());
  Ref<Recorder> childRef(c);
  Step();
  log.clear();
  Destroy(p->gameObject());
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(log.back(), "p.OnDestroy");
  // The child's OnDestroy is third from the end, which leaves room for the parent's own OnDisable
  // before its OnDestroy.
  EXPECT_EQ(log[log.size() - 3], "c.OnDestroy");
}

TEST_F(LifecycleTest, LaterDestroyScheduleDoesNotPostponeAnEarlierOne) {
  Recorder* a = Make("a");
  Ref<Recorder> ref(a);
  Destroy(a->gameObject(), 0.5f);
  // The earlier deadline of 0.5 s has to stand; if the later call replaced it, the object would
  // still be there after 30 frames.
  Destroy(a->gameObject(), 5.0f);
  Step(30);  // 0.5 s at 60 frames per second
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  Recorder* a = Make("a");
  Ref<Recorder> ref(a);
  Destroy(a->gameObject(), 1.0f);
  Step(30);
  EXPECT_TRUE(ref);
  // At time scale zero the 120 frames add no game time. The count resumes at 30 frames, and 31
  // more make 61, one past the full second to allow for rounding.
  engine.SetTimeScale(0);
  Step(120);
  EXPECT_TRUE(ref);
  engine.SetTimeScale(1);
  Step(31);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  Recorder* a = Make("a");
  Step();
  // Passing the component and not its object removes just that component; the object can still be
  // found by name.
  Destroy(a);
  Step();
  GameObject* go = GameObject::Find("a");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, ShutdownTellsComponentsTheRunEnds) {
  struct Quitter : Component {
    // The flag lives in the test and is reached by pointer, because the component is gone once
    // Shutdown returns.
    bool* quit;
    explicit Quitter(bool* q) : quit(q) {}
    void OnApplicationQuit() override { *quit = true; }
  };
  bool quit = false;
  engine.CreateObject("q")->AddComponent<Quitter>(&quit);
  // The fixture's destructor calls Shutdown again afterwards, so a second call has to do no harm.
  engine.Shutdown();
  EXPECT_TRUE(quit);
  EXPECT_TRUE(engine.objects().empty());
}

// The frame passes visit only classes with an override, so a hook inherited
// from a base class, or one kind of hook alone, must still be reached, in
// waking order, and a destroyed component must leave every pass it was in.
TEST_F(LifecycleTest, FramePassesReachEveryOverrideInWakingOrder) {
  struct Silent : Component {};
  struct Inherits : Recorder {
    using Recorder::Recorder;
  };
  struct LateOnly : Component {
    Calls* log;
    explicit LateOnly(Calls* l) : log(l) {}
    void LateUpdate() override { log->push_back("late.LateUpdate"); }
  };
  struct FixedOnly : Component {
    Calls* log;
    explicit FixedOnly(Calls* l) : log(l) {}
    void FixedUpdate() override { log->push_back("fixed.FixedUpdate"); }
  };
  engine.CreateObject("s")->AddComponent<Silent>();
  Recorder* a = Make("a");
  engine.CreateObject("late")->AddComponent<LateOnly>(&log);
  engine.CreateObject("fixed")->AddComponent<FixedOnly>(&log);
  engine.CreateObject("b")->AddComponent<Inherits>(&log, "b");
  Step();
  Destroy(a->gameObject());
  Step();
  log.clear();
  engine.Step(engine.fixedDeltaTime());
  EXPECT_EQ(log, (Calls{"b.Update", "fixed.FixedUpdate", "late.LateUpdate", "b.LateUpdate"}));
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
  Engine engine(HeadlessConfig());
  Transform* parent = engine.CreateObject("p")->transform();
  Transform* child = engine.CreateObject("c", parent)->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quat::Euler(0, 90, 0));
  // The parent's yaw of 90 degrees turns this local z offset into world +x, so the child lands at
  // x = 10 + 1 = 11 and z = 0.
  child->SetLocalPosition({0, 0, 1});  // one unit ahead of the parent
  EXPECT_NEAR(child->position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child->position().z, 0.0f, 1e-5f);
  child->SetParent(nullptr);  // keeps its world placement
  EXPECT_NEAR(child->position().x, 11.0f, 1e-5f);
  // Detaching keeps the world rotation as well as the position, so the child still faces +x.
  EXPECT_NEAR(child->forward().x, 1.0f, 1e-5f);
}

// Jobs trust a tree's shape while its root's shapeVersion holds (TreeMark),
// so every change of parent links below a root must change it, and a root
// left alone must keep it.
TEST(TransformTest, ARootsShapeVersionChangesWithEveryLinkBelowIt) {
  Engine engine(HeadlessConfig());
  Transform* a = engine.CreateObject("a")->transform();
  Transform* hips = engine.CreateObject("hips", a)->transform();
  Transform* neck = engine.CreateObject("neck", hips)->transform();
  Transform* head = engine.CreateObject("head", neck)->transform();
  Transform* b = engine.CreateObject("b")->transform();
  Transform* arrow = engine.CreateObject("arrow")->transform();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool aChanges, bChanges;
  };
  const std::vector<Step> steps = {
      {"moving a bone leaves its values alone", [&] { head->SetLocalPosition({0, 1, 0}); }, false, false},
      {"an arrow sticks in the head", [&] { arrow->SetParent(head); }, true, false},
      {"the head moves to b", [&] { head->SetParent(b); }, true, true},
      {"the head comes back under the neck", [&] { head->SetParent(neck); }, true, true},
      {"a hangs under b", [&] { a->SetParent(b); }, true, true},
      {"the neck moves within the tree it is in", [&] { neck->SetParent(a); }, true, true},
      {"a is let go", [&] { a->SetParent(nullptr); }, true, true},
      {"the head is destroyed", [&] {
         engine.Destroy(head->gameObject());
         engine.StepFrames(1);
       },
       true, false},
      {"b is left alone", [] {}, false, false},
  };
  for (const Step& s : steps) {
    const std::uint32_t aBefore = a->shapeVersion(), bBefore = b->shapeVersion();
    const TreeMark aTree = TreeMark::Of(a);
    s.change();
    EXPECT_EQ(a->shapeVersion() != aBefore, s.aChanges) << s.what;
    EXPECT_EQ(b->shapeVersion() != bBefore, s.bChanges) << s.what;
    EXPECT_EQ(aTree.Holds(hips), !s.aChanges) << s.what;
  }
}

// A maid leaves her house and the house is pulled down in the same frame: a
// mark of the house's tree kept for her must say so without reading the
// house (the sanitizer build catches a read).
TEST(TransformTest, ATreeMarkOutlivesTheRootItMarks) {
  Engine engine(HeadlessConfig());
  GameObject* house = engine.CreateObject("House");
  Transform* maid = engine.CreateObject("Maid", house->transform())->transform();
  const TreeMark mark = TreeMark::Of(house->transform());
  EXPECT_TRUE(mark.Holds(maid));
  maid->SetParent(nullptr);
  engine.Destroy(house);
  engine.StepFrames(1);
  EXPECT_FALSE(mark.Holds(maid));
}

}  // namespace
}  // namespace wb::test
