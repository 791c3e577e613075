// Skinned bodies in the render world: each joint's matrix takes the body from
// where it was modelled to where its bone is (at the rig's size), one batch
// draws every body of a kind, and a ragdoll's falling bones carry the body.
#include <set>
#include <vector>
#include <tuple>

#include <glm/gtc/matrix_access.hpp>
#include <gtest/gtest.h>

#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RagdollBuilder.h"
#include "scenes/LevelTemplates.h"
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

class SkinningTest : public RenderTest {
 protected:
  // The joint matrix of joint j of the renderer's instance in the main view.
  Matrix4 JointMatrix(const MeshRenderer* body, int j) {
    const RenderView& view = world.mainView();
    for (const DrawBatch* b : view.opaque)
      if (b->mesh == body->mesh)
        for (const InstanceData& i : b->instances) {
          // Instances carry their model matrix: the body's own object.
          if (i.model != body->transform()->localToWorldMatrix()) continue;
          std::size_t row = static_cast<std::size_t>(i.skin.x) + 3 * static_cast<std::size_t>(j);
          Matrix4 m(1.0f);
          for (int r = 0; r < 3; ++r) m = glm::row(m, r, view.jointRows.at(row + r));
          return m;
        }
    ADD_FAILURE() << "the body is not in the view";
    return Matrix4(1.0f);
  }
  static Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1.0f)); }

  Figure* Person(const Vector3& at, float height) {
    GameObject* root = GameObject::Create("Person");
    root->transform()->SetPosition(at);
    RagdollBuilder::Humanoid(root, {.height = height});
    return Figure::Dress(root, FigureLibrary::Get().Mesh("Peasant"), height / 1.8f);
  }
};

TEST_F(SkinningTest, JointMatricesPutTheModelledBodyOnItsBonesAtTheRigsSize) {
  for (float height : {1.8f, 1.5f}) {
    SCOPED_TRACE(height);
    Figure* f = Person({0, -1, 5}, height);
    ASSERT_TRUE(f);
    const MeshSkin& skin = *f->body()->mesh->skin;
    Transform* arm = f->joints()[skin.FindJoint("ArmR")];
    arm->SetLocalRotation(Quat::Euler(0, 0, -80));  // hanging at the side
    f->joints()[0]->SetLocalPosition(f->joints()[0]->localPosition() + Vector3(0, -0.2f, 0));  // a crouch
    Step();
    for (const char* joint : {"Hips", "Head", "ArmR", "ForearmR", "ShinL"}) {
      SCOPED_TRACE(joint);
      int j = skin.FindJoint(joint);
      Matrix4 m = JointMatrix(f->body(), j);
      Vector3 rest = Vector3(glm::inverse(skin.inverseBind[j])[3]);  // where the file modelled the joint
      Transform* bone = f->joints()[j];
      EXPECT_LT(glm::distance(Apply(m, rest), bone->position()), 1e-4f);
      // A point 10 cm out along the modelled arm lands 10 cm (times the size) along the bone's turn.
      Vector3 out = Apply(m, rest + Vector3(0.1f, 0, 0));
      EXPECT_LT(glm::distance(out, bone->position() + bone->rotation() * Vector3(0.1f * height / 1.8f, 0, 0)), 1e-4f);
    }
    // Resized in place: the rows follow the new size from the next frame.
    f->body()->skinScale *= 1.25f;
    Step();
    const int j = skin.FindJoint("ArmR");
    const Vector3 rest = Vector3(glm::inverse(skin.inverseBind[j])[3]);
    const Vector3 out = Apply(JointMatrix(f->body(), j), rest + Vector3(0.1f, 0, 0));
    EXPECT_LT(glm::distance(out, arm->position() + arm->rotation() * Vector3(0.125f * height / 1.8f, 0, 0)), 1e-4f);
    Destroy(f->gameObject());
    Step();
  }
}

TEST_F(SkinningTest, EveryBodyOfAKindDrawsInOneBatchTintedApart) {
  Template zombie = ZombieTemplate();
  for (int i = 0; i < 9; ++i) Instantiate(zombie, Vector3(-4.0f + i, -1, 8), Quat::Euler(0, 180, 0));
  Step();
  int skinnedBatches = 0, bodies = 0;
  std::set<std::tuple<float, float, float>> tints;
  std::set<float> looks;
  for (const DrawBatch* b : world.mainView().opaque)
    if (b->mesh->skin) {
      ++skinnedBatches;
      bodies += static_cast<int>(b->instances.size());
      for (const InstanceData& i : b->instances) {
        tints.insert({i.color.r, i.color.g, i.color.b});
        looks.insert(i.skin.y);
      }
    }
  EXPECT_EQ(skinnedBatches, 1) << "every zombie body and headgear in one mesh";
  EXPECT_EQ(bodies, 9);
  EXPECT_GE(tints.size(), 2u) << "their clothes tinted from the zombies' looks";
  EXPECT_GE(looks.size(), 3u) << "each instance shows the parts of its own look";
}

TEST_F(SkinningTest, ARagdollsFallingBonesCarryTheBody) {
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -1.5f, 6});
  ground->transform()->SetLocalScale({20, 1, 20});
  ground->AddComponent<BoxCollider>();
  Figure* f = Person({0, -1, 6}, 1.65f);
  ASSERT_TRUE(f);
  f->GetComponent<Ragdoll>()->SetLimp(true);
  const MeshSkin& skin = *f->body()->mesh->skin;
  const int head = skin.FindJoint("Head");
  const float standing = f->joints()[head]->position().y;
  Step(120);
  Transform* bone = f->joints()[head];
  EXPECT_LT(bone->position().y, standing - 0.8f) << "the body fell";
  Vector3 rest = Vector3(glm::inverse(skin.inverseBind[head])[3]);
  EXPECT_LT(glm::distance(Apply(JointMatrix(f->body(), head), rest), bone->position()), 1e-4f);
}

// Joint rows are written on the worker threads: a crowd of bodies, each in
// its own pose, gives the same rows on four threads as on one.
std::vector<Vector4> CrowdJointRows(int threads) {
  EngineConfig config = HeadlessConfig();
  config.threads = threads;
  Engine engine(config);
  RenderWorld& world = RenderWorld::Get();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  for (int i = 0; i < 40; ++i) {
    GameObject* root = GameObject::Create("Person");
    root->transform()->SetPosition({-10.0f + 0.5f * static_cast<float>(i), -1, 12});
    RagdollBuilder::Humanoid(root);
    Figure* f = Figure::Dress(root, FigureLibrary::Get().Mesh("Peasant"), 1.0f);
    if (!f) return {};
    for (std::size_t j = 1; j < f->joints().size(); ++j)
      f->joints()[j]->SetLocalRotation(Quat::Euler(3.0f * static_cast<float>(i), 7.0f * static_cast<float>(j), 0));
  }
  engine.StepFrames(2);
  return world.mainView().jointRows;
}

TEST(SkinningThreadsTest, FourThreadsWriteTheSameJointRowsAsOne) {
  const std::vector<Vector4> one = CrowdJointRows(1);
  ASSERT_GT(one.size(), 40u * 3u);
  EXPECT_TRUE(one == CrowdJointRows(4));
}

}  // namespace
}  // namespace wb::test
