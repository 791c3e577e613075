// A walking crowd among the things it meets: rays find a walker at its
// leading edge whatever its pace, and a walker finds what it walks into (a
// crate awake or asleep, a zone placed a moment ago) while the rest of the
// crowd walks on elsewhere. Each frame takes one physics step.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

EngineConfig OneStepAFrame() {
  EngineConfig config = HeadlessConfig();
  config.fixedDeltaTime = config.fixedFrameTime;
  return config;
}

// Moves its object along x by `pace` each LateUpdate, from `from`.
class Pacer : public Component {
 public:
  Vector3 from{0.0f};
  float pace = 0;
  int moves = 0;
  void LateUpdate() override {
    if (pace == 0) return;
    ++moves;
    transform()->SetPosition(from + Vector3(pace * static_cast<float>(moves), 0, 0));
  }
};


// Forty walkers pacing far off at z = -15, so the moving leaves are mostly theirs.
void MakeCrowd() {
  for (int i = 0; i < 40; ++i) {
    GameObject* w = MakeWalker("Far" + std::to_string(i), Vector3(-12 + 0.6f * static_cast<float>(i), 0, -15));
    auto* p = w->AddComponent<Pacer>();
    p->from = w->transform()->position();
    p->pace = 0.04f;
  }
}

// Casts rays along z each Update across the walker's leading side.
class EdgeProbe : public Component {
 public:
  Pacer* walker = nullptr;
  int checks = 0, inside = 0, beyond = 0;
  void Update() override {
    if (walker->moves == 0) return;
    const float edge = walker->transform()->position().x + 0.3f;
    RaycastHit hit;
    ++checks;
    inside += Physics::Raycast(Vector3(edge - 0.005f, 1, -5), Vector3(0, 0, 1), hit, 10);
    beyond += Physics::Raycast(Vector3(edge + 0.005f, 1, -5), Vector3(0, 0, 1), hit, 10);
  }
};

TEST(CrowdBroadphaseTest, RaysMeetAWalkerAtItsLeadingEdgeAtAnyPace) {
  for (float pace : {0.004f, 0.03f, 0.12f, 0.5f, 4.0f}) {
    SCOPED_TRACE(pace);
    Engine engine(OneStepAFrame());
    MakeCrowd();
    auto* walker = MakeWalker("Zed", Vector3(-10, 0, 0))->AddComponent<Pacer>();
    walker->from = walker->transform()->position();
    auto* probe = GameObject::Create("Eye")->AddComponent<EdgeProbe>();
    probe->walker = walker;
    engine.StepFrames(2);
    walker->pace = pace;
    engine.StepFrames(40);
    EXPECT_EQ(probe->checks, 39);  // from the frame after its first stride
    EXPECT_EQ(probe->inside, probe->checks) << "the ray just inside its edge always meets it";
    EXPECT_EQ(probe->beyond, 0);
  }
}

// A walker steps onto something `wait` frames after that thing was placed:
// a resting crate (just placed, or long asleep), an awake one, or a trigger
// zone. It must meet it however long the thing has been there.
TEST(CrowdBroadphaseTest, AWalkerMeetsWhatItStepsOntoHoweverLongItHasBeenThere) {
  enum class Thing { SleepingCrate, AwakeCrate, Zone };
  struct Case {
    const char* label;
    Thing thing;
    int wait;
    const char* expected;
  };
  const Case cases[] = {
      {"crate placed asleep, met at once", Thing::SleepingCrate, 0, "ZedBody enter Crate"},
      {"crate placed asleep, met a step later", Thing::SleepingCrate, 1, "ZedBody enter Crate"},
      {"crate placed asleep, met two steps later", Thing::SleepingCrate, 2, "ZedBody enter Crate"},
      {"crate long asleep", Thing::SleepingCrate, 30, "ZedBody enter Crate"},
      {"crate rocking awake", Thing::AwakeCrate, 3, "ZedBody enter Crate"},
      {"zone placed, met at once", Thing::Zone, 0, "ZedBody trigger-enter Zone"},
      {"zone placed, met a step later", Thing::Zone, 1, "ZedBody trigger-enter Zone"},
      {"zone placed, met two steps later", Thing::Zone, 2, "ZedBody trigger-enter Zone"},
      {"zone placed long ago", Thing::Zone, 30, "ZedBody trigger-enter Zone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine engine(OneStepAFrame());
    Physics::SetGravity(Vector3(0.0f));
    MakeCrowd();
    GameObject* zed = MakeWalker("Zed", Vector3(-10, 0, 0));
    std::vector<std::string> log;
    Listen(zed->transform()->GetChild(0)->gameObject(), log);
    engine.StepFrames(5);
    const Vector3 at(4, 1, 0);
    if (c.thing == Thing::Zone) {
      MakeBox("Zone", at, Vector3(1), Body::None, true);
    } else {
      GameObject* crate = MakeBox("Crate", at, Vector3(1), Body::Dynamic);
      auto* rb = crate->GetComponent<Rigidbody>();
      if (c.thing == Thing::SleepingCrate) rb->Sleep();
      else rb->SetAngularVelocity(Vector3(0, 0.5f, 0));
    }
    engine.StepFrames(c.wait);
    zed->transform()->SetPosition(Vector3(at.x, 0, at.z));  // one long stride onto it
    engine.StepFrames(2);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), c.expected);
  }
}

}  // namespace
}  // namespace wb::test
