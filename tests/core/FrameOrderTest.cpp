// Within every hook of a frame the systems run in the order of the slot table
// (platform/EngineSystem.h), in every scene the game registers, whether the
// scene is the first one loaded or is reached from another scene.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "scenes/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

const char* HookName(SystemHook h) {
  switch (h) {
    case SystemHook::BeginFrame: return "BeginFrame";
    case SystemHook::Simulate: return "Simulate";
    case SystemHook::FixedStep: return "FixedStep";
    case SystemHook::Render: return "Render";
    case SystemHook::SceneChanged: return "SceneChanged";
  }
  return "?";
}

std::string Name(const SystemCall& c) {
  return std::string(HookName(c.hook)) + ":" + kSystemSlotNames[static_cast<std::size_t>(c.slot)];
}

std::vector<SystemSlot> Present(const Engine& engine) {
  std::vector<SystemSlot> out;
  for (std::size_t i = 0; i < kSystemSlotCount; ++i)
    if (engine.SystemAt(static_cast<SystemSlot>(i))) out.push_back(static_cast<SystemSlot>(i));
  return out;
}

// One frame of `engine`, traced, checked against the table: the frame's hooks
// in their phase order (BeginFrame, Simulate, any fixed steps, Render), each
// visiting every present system in slot order. Returns the slots present.
std::vector<SystemSlot> CheckTracedFrame(Engine& engine, const std::string& scene) {
  std::vector<SystemCall> calls;
  calls.reserve(256);
  engine.TraceSystems(&calls);
  engine.Step(engine.config().fixedFrameTime);
  engine.TraceSystems(nullptr);

  std::vector<SystemSlot> present = Present(engine);
  if (present.empty()) {
    EXPECT_TRUE(calls.empty()) << "scene " << scene;
    return present;
  }
  std::size_t fixedSteps = 0;
  for (const SystemCall& c : calls) fixedSteps += c.hook == SystemHook::FixedStep && c.slot == present.front();
  std::vector<SystemHook> hooks{SystemHook::BeginFrame, SystemHook::Simulate};
  hooks.insert(hooks.end(), fixedSteps, SystemHook::FixedStep);
  hooks.push_back(SystemHook::Render);
  std::vector<std::string> expected, actual;
  for (SystemHook h : hooks)
    for (SystemSlot s : present) expected.push_back(Name(SystemCall{h, s}));
  for (const SystemCall& c : calls) actual.push_back(Name(c));
  EXPECT_EQ(actual, expected) << "scene " << scene;
  return present;
}

class FrameOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Configure({}, "error"); }
  static std::vector<std::string> SceneNames() {
    Engine engine(HeadlessConfig());
    RegisterGameScenes(engine.scenes());
    return engine.scenes().names();
  }
};

TEST_F(FrameOrderTest, EverySceneLoadedFirstRunsItsSystemsInTableOrder) {
  std::set<SystemSlot> seen;
  std::vector<std::string> names = SceneNames();
  ASSERT_GT(names.size(), 10u);
  for (const std::string& name : names) {
    Engine engine(HeadlessConfig());
    RegisterGameScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadSceneImmediately(name)) << name;
    engine.StepFrames(2);  // first uses happen in the first frames
    for (SystemSlot s : CheckTracedFrame(engine, name)) seen.insert(s);
  }
  EXPECT_EQ(seen.size(), kSystemSlotCount) << "every slot of the table is used by some scene";
}

// One engine walks the scenes in turn, so each scene is entered with the
// systems the scenes before it brought, in the order they first used them.
TEST_F(FrameOrderTest, ScenesReachedFromOtherScenesRunTheSameOrder) {
  Engine engine(HeadlessConfig());
  RegisterGameScenes(engine.scenes());
  std::vector<std::string> names = SceneNames();
  // The range and a level first: they bring input and physics in opposite orders.
  names.insert(names.begin(), {"Range", "Level_2", "MainMenu"});
  for (const std::string& name : names) {
    ASSERT_TRUE(engine.scenes().LoadScene(name)) << name;
    std::vector<SystemCall> change;
    engine.TraceSystems(&change);
    engine.StepFrames(1);  // the swap happens at the end of this frame
    engine.TraceSystems(nullptr);
    std::vector<std::string> notified, expected;
    for (const SystemCall& c : change)
      if (c.hook == SystemHook::SceneChanged) notified.push_back(Name(c));
    for (SystemSlot s : Present(engine)) expected.push_back(Name(SystemCall{SystemHook::SceneChanged, s}));
    EXPECT_EQ(notified, expected) << "scene change into " << name;
    engine.StepFrames(2);
    CheckTracedFrame(engine, name);
  }
}

}  // namespace
}  // namespace wb::test
