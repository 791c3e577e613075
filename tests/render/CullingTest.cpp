/*
 * Checks which boxes the camera draws, by place, by size and by layer. Each test steps one frame
 * after a change and compares the stats, where a box outside the view counts as culled and not as
 * an instance.
 */
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

using Culling = RenderTest;

struct CullCase {
  const char* where;
  Vector3 position;
  bool visible;
};

TEST_F(Culling, OnlyWhatTheCameraSeesIsDrawn) {
  const CullCase cases[] = {
      {"ahead", {0, 0, 20}, true},          {"behind", {0, 0, -20}, false},
      {"far left", {-200, 0, 20}, false},   {"far above", {0, 200, 20}, false},
      {"beyond far plane", {0, 0, 2000}, false},
      {"centre just outside, bounds inside", {21, 0, 20}, true},  // the view is 20.5 m half-wide at 20 m
      {"nearer than near plane", {0, 0, 0.05f}, true},  // its bounds still reach past the plane
  };
  camera->farClipPlane = 1000;
  for (const auto& c : cases) {
    MeshRenderer* r = Box(c.position);
    Step();
    EXPECT_EQ(world.stats().instances, c.visible ? 1 : 0) << c.where;
    EXPECT_EQ(world.stats().culled, c.visible ? 0 : 1) << c.where;
    // Switched off so that the next case counts its own box alone.
    r->gameObject()->SetActive(false);
  }
}

TEST_F(Culling, BoundsFollowScaleAndParent) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({60, 0, 20});  // outside the view on its own
  MeshRenderer* r = Box({60, 0, 20});
  r->transform()->SetParent(parent->transform());
  Step();
  EXPECT_EQ(world.stats().culled, 1);
  // Only the width grows: a box 1 wide centred at x = 60 would now reach from 10 to 110, across
  // the view's right edge near 20.5.
  parent->transform()->SetLocalScale({100, 1, 1});  // now it spans the view
  Step();
  EXPECT_EQ(world.stats().instances, 1);
}

TEST_F(Culling, CameraShowsOnlyItsLayers) {
  MeshRenderer* r = Box({0, 0, 20});
  r->gameObject()->SetLayer(5);
  // The mask has one bit per layer: this clears bit 5 and keeps the others, while 1 << 5 below
  // keeps layer 5 alone.
  camera->cullingMask = ~(1 << 5);
  Step();
  EXPECT_EQ(world.stats().instances, 0);
  camera->cullingMask = 1 << 5;
  Step();
  EXPECT_EQ(world.stats().instances, 1);
}

}  // namespace
}  // namespace wb::test
