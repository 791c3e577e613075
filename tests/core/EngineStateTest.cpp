// Per-engine state objects: one of each type per engine, made on first use,
// still there for the OnDestroy calls of the engine's last objects.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

struct Links {
  int owners = 0;
};

// Registers itself with the engine's links while it lives, as the level and
// the tutorial do with the archery links.
struct Owner : Component {
  void Awake() override { ++Engine::Current().State<Links>().owners; }
  void OnDestroy() override { --Engine::Current().State<Links>().owners; }
};

TEST(EngineState, EachEngineHasItsOwnAndItOutlivesTheObjects) {
  Engine outer(HeadlessConfig());
  GameObject::Create("a")->AddComponent<Owner>();
  EXPECT_EQ(&outer.State<Links>(), &outer.State<Links>());
  EXPECT_EQ(outer.State<Links>().owners, 1);
  {
    Engine inner(HeadlessConfig());
    EXPECT_EQ(inner.State<Links>().owners, 0) << "a new engine starts from defaults";
    GameObject::Create("b")->AddComponent<Owner>();
    GameObject::Create("c")->AddComponent<Owner>();
    EXPECT_EQ(inner.State<Links>().owners, 2);
    inner.Shutdown();  // the objects' OnDestroy reach the state
    EXPECT_EQ(inner.State<Links>().owners, 0);
  }
  EXPECT_EQ(outer.State<Links>().owners, 1);
  outer.Destroy(GameObject::Find("a"));
  outer.StepFrames(1);
  EXPECT_EQ(outer.State<Links>().owners, 0);
}

}  // namespace
}  // namespace wb::test
