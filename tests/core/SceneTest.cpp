// Scenes by name: direct and background loads, held activation, persistent
// singletons across a change.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Singleton.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Loads tiny scenes by name and checks what the world holds before, during and after the change.
// The fixture registers two builders, A and B, which make a Marker, whose Awake raises a shared
// counter, and a Keeper, which claims a shared static reference. A change asked for with LoadScene
// or LoadSceneAsync shows only after Step, so the tests look at the world on both sides of that
// call. The last test leaves scenes aside and builds an object from a template.
int g_awakes = 0;

struct Marker : Component {
  void Awake() override { ++g_awakes; }
};

// The persistent-singleton pattern the game's long-lived components use.
struct Keeper : Component {
  static inline Ref<Keeper> instance;
  int generation = 0;
  void Awake() override { ClaimPersistentInstance(instance, this); }
};

class SceneTest : public EngineTest {
 protected:
  // GoogleTest makes a new fixture for each test, but the counter and the static reference outlive
  // it. Both are cleared before a scene loads, so a claim left by an earlier test cannot make this
  // test's first Keeper look like a duplicate.
  SceneTest() {
    g_awakes = 0;
    Keeper::instance = nullptr;
    engine.scenes().Register("A", [] {
      GameObject::Create("inA")->AddComponent<Marker>();
      GameObject::Create("keeper")->AddComponent<Keeper>()->generation = 1;
    });
    engine.scenes().Register("B", [] {
      GameObject::Create("inB")->AddComponent<Marker>();
      GameObject::Create("keeper")->AddComponent<Keeper>()->generation = 2;
    });
  }
};

TEST_F(SceneTest, DirectLoadReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("A"));
  EXPECT_NE(GameObject::Find("inA"), nullptr);
  ASSERT_TRUE(engine.scenes().LoadScene("B"));
  EXPECT_NE(GameObject::Find("inA"), nullptr);  // not before the frame ends
  Step();
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
}

TEST_F(SceneTest, ABuilderSearchingTheWorldSeesOnlyTheNewSceneEvenOnAReload) {
  // The old scene's objects are gone from the world before the builder runs,
  // their slots not yet swept away; searches must step over them.
  std::size_t seen = 99;
  // The builder writes to a local through a reference, so it may run only while this test does.
  // The start value of 99 keeps a builder that never ran from passing.
  engine.scenes().Register("Search", [&seen] {
    GameObject::Create("inSearch")->AddComponent<Marker>();
    seen = FindObjectsOfType<Marker>(true).size();
    EXPECT_NE(FindObjectOfType<Keeper>(true), nullptr);  // the persistent one stays
  });
  engine.scenes().LoadSceneImmediately("A");
  // The first pass replaces A, the second replaces Search with itself; in both, one old Marker
  // still found would make the count 2.
  for (int reload = 0; reload < 2; ++reload) {
    engine.scenes().LoadSceneImmediately("Search");
    EXPECT_EQ(seen, 1u) << "reload " << reload;
  }
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndTheSceneStays) {
  engine.scenes().LoadSceneImmediately("A");
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
  EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
  Step();
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
  EXPECT_NE(GameObject::Find("inA"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsActivationUntilAllowed) {
  engine.scenes().LoadSceneImmediately("A");
  // Taken after A has woken, so a Marker of B waking too early would show as one more.
  int awakesOfA = g_awakes;
  auto op = engine.scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  // Cleared before the first Step, so no frame runs with activation allowed.
  op->allowSceneActivation = false;
  Step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Step(10);
  EXPECT_FALSE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(g_awakes, awakesOfA);  // the staged scene sleeps
  EXPECT_EQ(engine.scenes().activeSceneName(), "A");
  EXPECT_NE(GameObject::Find("inA"), nullptr);
  EXPECT_EQ(GameObject::Find("inB"), nullptr);  // staged objects are not active

  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "B");
  EXPECT_EQ(GameObject::Find("inA"), nullptr);
  EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneTest, SingletonSurvivesASceneChangeAndItsDuplicateRemovesItself) {
  engine.scenes().LoadSceneImmediately("A");
  Ref<Keeper> first = Keeper::instance;
  ASSERT_TRUE(first);
  engine.scenes().LoadScene("B");
  // The change to B comes at the end of the first frame; the second runs with B already in place.
  Step(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(Keeper::instance.get(), first.get());
  // Generation 1 was given by A's builder; a 2 would mean that B's Keeper had taken over.
  EXPECT_EQ(Keeper::instance->generation, 1);
  EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(first->gameObject()->sceneId(), GameObject::PersistentScene);
}

TEST_F(SceneTest, InstantiateBuildsATemplateAtAPlaceBeforeItsAwake) {
  struct Spot : Component {
    // Starts at zero, so a position set only after Awake would be caught as (0, 0, 0) instead of
    // (1, 2, 3).
    Vector3 atAwake{0};
    void Awake() override { atAwake = transform()->position(); }
  };
  Template t{"spot", [] {
               GameObject* root = GameObject::Create("spot");
               root->AddComponent<Spot>();
               GameObject::Create("child", root->transform());
               return root;
             }};
  GameObject* go = engine.Instantiate(t, {1, 2, 3}, Quat::identity);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Spot>()->atAwake, Vector3(1, 2, 3));
  EXPECT_NE(go->transform()->Find("child"), nullptr);
  EXPECT_EQ(engine.Instantiate(Template{}, Vec3::zero, Quat::identity), nullptr);
}

}  // namespace
}  // namespace wb::test
