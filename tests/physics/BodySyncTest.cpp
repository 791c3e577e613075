// Bodies follow their transforms as a game moves them: under a moving parent,
// moved twice in a frame, moved in frames without a physics step; a moving
// kinematic body shoves at its speed, one that stops pushes nothing more, one
// let go flies on at the speed of its last move; and a crowd of moving bodies
// plays the same run with four threads as with one.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "tests/physics/PhysicsScene.h"

namespace wb::test {
namespace {

// Moves its object by a script: at frame i of it (counted from Play) it sets
// the position in Update and, where given, again in LateUpdate.
class Walker : public Component {
 public:
  struct Move {
    Vector3 update, late;
    bool lateMove;
  };
  static Move To(const Vector3& p) { return {p, p, false}; }
  static Move ToThen(const Vector3& p, const Vector3& late) { return {p, late, true}; }
  void Play(std::vector<Move> moves) {
    script = std::move(moves);
    frame_ = 0;
  }
  std::vector<Move> script;
  void Update() override {
    if (frame_ < script.size()) transform()->SetPosition(script[frame_].update);
  }
  void LateUpdate() override {
    if (frame_ < script.size() && script[frame_].lateMove) transform()->SetPosition(script[frame_].late);
    ++frame_;
  }

 private:
  std::size_t frame_ = 0;
};

// Casts its rays and a sweep in Update, as a player's aim does, keeping what each met.
class Prober : public Component {
 public:
  struct Seen {
    std::string ray, sweep;
    float rayZ = 0, sweepDistance = 0;
  };
  Vector3 from{0, 1, -10};
  std::vector<Seen> seen;
  void Update() override {
    Seen s;
    RaycastHit hit;
    if (Physics::Raycast(from, Vector3(0, 0, 1), hit, 40)) {
      s.ray = hit.collider->gameObject()->name();
      s.rayZ = hit.point.z;
    }
    if (Physics::CapsuleCast(from + Vector3(0, -0.1f, 0), from + Vector3(0, 0.1f, 0), 0.05f, Vector3(0, 0, 1), hit, 40)) {
      s.sweep = hit.collider->gameObject()->name();
      s.sweepDistance = hit.distance;
    }
    seen.push_back(s);
  }
};

// A walking character: a root moved by its walker, a kinematic body below it
// (a capsule) and one below that (a head sphere), as the zombies are built.
GameObject* MakeCharacter(const std::string& name, const Vector3& at) {
  GameObject* root = MakeWalker(name, at, "Hips");
  GameObject* hips = root->transform()->GetChild(0)->gameObject();
  GameObject* neck = GameObject::Create(name + "Neck", hips->transform());
  neck->transform()->SetLocalPosition(Vector3(0, 0.4f, 0));
  GameObject* head = GameObject::Create(name + "Head", neck->transform());
  head->transform()->SetLocalPosition(Vector3(0, 0.45f, 0));
  AddBody(head, Body::Kinematic);
  head->AddComponent<SphereCollider>()->SetRadius(0.15f);
  return root;
}

class BodySyncTest : public EngineTest {};

// Frames run at 60 Hz and steps at 50 Hz, so some frames of a script take no
// step. The prober's ray and sweep run along z at x = 0, y = 1; the character
// starts beside that line, at x = 3.
TEST(BodySyncQueryTest, BodiesUnderAMovingRootAreMetWhereTheRootPutThem) {
  using W = Walker;
  struct Case {
    const char* label;
    std::vector<Walker::Move> script;
    float nearZ;  // the capsule's near side seen in the frame after the script, 0: not met
  };
  const Case cases[] = {
      {"onto the line in one frame", {W::To({0, 0, 5})}, 4.7f},
      {"walking onto the line",
       {W::To({2, 0, 5}), W::To({1.5f, 0, 5}), W::To({1, 0, 5}), W::To({0.5f, 0, 5}), W::To({0, 0, 5.5f}),
        W::To({0, 0, 6})},
       5.7f},
      {"onto the line before the step, off it after", {W::To({2, 0, 5}), W::ToThen({0, 0, 5}, {3, 0, 5})}, 0},
      {"beside the line before the step, onto it after", {W::To({3, 0, 4}), W::ToThen({3, 0, 5}, {0, 0, 7})}, 6.7f},
      {"away and back within a frame", {W::To({0, 0, 5}), W::ToThen({3, 0, 9}, {0, 0, 5})}, 4.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Engine local(HeadlessConfig());
    GameObject* who = MakeCharacter("Zed", Vector3(3, 0, 5));
    auto* walker = who->AddComponent<Walker>();
    auto* prober = GameObject::Create("Eye")->AddComponent<Prober>();
    local.StepFrames(3);
    ASSERT_EQ(prober->seen.back().ray, "");
    walker->Play(c.script);
    local.StepFrames(static_cast<int>(c.script.size()) + 1);
    const Prober::Seen& last = prober->seen.back();
    if (c.nearZ == 0) {
      EXPECT_EQ(last.ray, "");
      EXPECT_EQ(last.sweep, "");
      continue;
    }
    EXPECT_EQ(last.ray, "ZedHips");
    EXPECT_NEAR(last.rayZ, c.nearZ, 1e-3f);
    EXPECT_EQ(last.sweep, "ZedHips");
    EXPECT_NEAR(last.sweepDistance, c.nearZ - 0.05f + 10, 2e-2f);
  }
}

TEST_F(BodySyncTest, AHeadUnderAnAnimatedNeckFollowsItsParentsOnly) {
  GameObject* who = MakeCharacter("Zed", Vector3(0, 0, 5));
  Transform* neck = who->transform()->Find("ZedHips/ZedNeck");
  ASSERT_TRUE(neck);
  Step(3);
  // Only the root and the neck move (walking, then a nod); nothing touches the head's own transform.
  who->transform()->SetPosition(Vector3(2, 0, 5));
  neck->SetLocalRotation(Quat::Euler(0, 0, 90));  // the head now sticks out along -x
  Step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(-5, 1.4f, 5), Vector3(1, 0, 0), hit, 20));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ZedHead");
  EXPECT_NEAR(hit.point.x, 2 - 0.45f - 0.15f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Vector3(2, 5, 5), Vector3(0, -1, 0), hit, 3.1f)) << "nothing left above the hips";
}

TEST_F(BodySyncTest, AKinematicBodyThatStopsPushesNoMore) {
  MakeGround();
  GameObject* paddle = MakeBox("Paddle", Vector3(-1.8f, 0.5f, 0), Vector3(1), Body::Kinematic);
  GameObject* crate = MakeBox("Crate", Vector3(0, 0.5f, 0), Vector3(1), Body::Dynamic);
  Step(30);
  for (int i = 1; i <= 60; ++i) {  // 1.2 m/s, the last 0.2 m against the crate
    paddle->transform()->SetPosition(Vector3(-1.8f + 0.02f * static_cast<float>(i), 0.5f, 0));
    Step();
  }
  EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().x, 1.2f, 0.3f) << "shoved at the paddle's speed";
  auto* body = paddle->GetComponent<Rigidbody>();
  Step(2);  // at least one step standing still
  EXPECT_NEAR(Vec3::Magnitude(body->velocity()), 0.0f, 1e-4f) << "standing still, it has no speed";
  const float pushedTo = crate->transform()->position().x;
  EXPECT_GT(pushedTo, 0.1f);
  Step(60);
  // Sliding from 1.2 m/s on friction 0.36 ends within 0.2 m.
  EXPECT_LT(crate->transform()->position().x - pushedTo, 0.3f) << "the crate slides a little and stops";
  EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping() ||
              Vec3::Magnitude(crate->GetComponent<Rigidbody>()->velocity()) < 0.05f);
}

// A kinematic body takes the speed of its last step's move; switched to
// dynamic (a ragdoll going limp) it flies on at that speed. Steps at the
// frame rate here, so each step sees one frame's move.
TEST(BodySyncSpeedTest, ABodyLetGoFliesOnAtTheSpeedOfItsLastMove) {
  // Alone on one thread, and among a standing crowd on four, where the
  // bodies are synced and their poses kept for the step on the workers.
  for (int threads : {1, 4}) {
    EngineConfig config = HeadlessConfig();
    config.fixedDeltaTime = config.fixedFrameTime;
    config.threads = threads;
    Engine engine(config);
    Physics::SetGravity(Vector3(0.0f));
    if (threads > 1)
      for (int i = 0; i < 160; ++i)
        MakeBox("Bystander", Vector3(static_cast<float>(i % 16) * 2, 0.5f, 10 + static_cast<float>(i / 16) * 2),
                Vector3(0.5f), Body::Kinematic);
    GameObject* box = MakeBox("Thrown", Vector3(0, 5, 0), Vector3(0.5f), Body::Kinematic);
    auto* body = box->GetComponent<Rigidbody>();
    engine.StepFrames(2);
    float x = 0;
    for (float perFrame : {0.01f, 0.02f, 0.04f, 0.05f}) {  // speeding up: 0.6 .. 3 m/s
      for (int i = 0; i < 5; ++i) {
        x += perFrame;
        box->transform()->SetPosition(Vector3(x, 5, 0));
        engine.StepFrames(1);
      }
    }
    body->SetIsKinematic(false);
    engine.StepFrames(30);
    EXPECT_NEAR(body->velocity().x, 0.05f / config.fixedFrameTime, 1e-2f) << threads << " threads";
    EXPECT_NEAR(box->transform()->position().x, x + 30 * 0.05f, 2e-2f) << threads << " threads";
  }
}

// A crowd of 320 kinematic bodies walking through a field of crates, some
// heads changing hands halfway, the frame's shared work on four threads or on
// one: every ray of every frame and every crate's final pose must come out
// the same.
struct CrowdRun {
  std::vector<std::string> hits;
  std::vector<Vector3> crates;
};

CrowdRun RunCrowd(int threads) {
  EngineConfig config = HeadlessConfig(7);
  config.threads = threads;
  Engine engine(config);
  MakeGround();
  std::vector<GameObject*> crates;
  for (int i = 0; i < 12; ++i) crates.push_back(MakeBox("Crate", Vector3(-11 + 2 * i, 0.5f, 1.5f), Vector3(0.8f), Body::Dynamic));
  std::vector<Walker*> walkers;
  for (int i = 0; i < 160; ++i) {
    const float x = -16 + 0.2f * static_cast<float>(i), z = -6 - static_cast<float>(i % 5);
    auto* w = MakeCharacter("Zed" + std::to_string(i), Vector3(x, 0, z))->AddComponent<Walker>();
    for (int f = 0; f < 120; ++f) {
      const float step = 0.05f * static_cast<float>(f);
      w->script.push_back(Walker::To(Vector3(x + 0.3f * std::sin(step + x), 0, z + step * 1.5f)));
    }
    walkers.push_back(w);
  }
  auto* prober = GameObject::Create("Eye")->AddComponent<Prober>();
  prober->from = Vector3(0, 1.1f, -20);
  engine.StepFrames(60);
  // Halfway, some heads are carried off by their neighbours: bodies whose
  // tree changed under them.
  for (std::size_t i = 0; i + 1 < walkers.size(); i += 10) {
    Transform* head = walkers[i]->transform()->Find("Zed" + std::to_string(i) + "Hips/Zed" + std::to_string(i) + "Neck/Zed" + std::to_string(i) + "Head");
    head->SetParent(walkers[i + 1]->transform()->GetChild(0));
  }
  engine.StepFrames(60);
  CrowdRun run;
  for (const Prober::Seen& s : prober->seen) run.hits.push_back(s.ray + " " + std::to_string(s.rayZ) + " " + s.sweep);
  for (GameObject* c : crates) run.crates.push_back(c->transform()->position());
  return run;
}

TEST(BodySyncThreadsTest, FourThreadsMoveAndPushTheSameAsOne) {
  const CrowdRun one = RunCrowd(1);
  const CrowdRun four = RunCrowd(4);
  EXPECT_EQ(one.hits, four.hits);
  ASSERT_EQ(one.crates.size(), four.crates.size());
  int pushed = 0;
  for (std::size_t i = 0; i < one.crates.size(); ++i) {
    EXPECT_EQ(std::memcmp(&one.crates[i], &four.crates[i], sizeof(Vector3)), 0) << "crate " << i;
    pushed += one.crates[i].z > 1.6f;
  }
  EXPECT_GT(pushed, 3) << "the crowd reached the crates";
}

}  // namespace
}  // namespace wb::test
