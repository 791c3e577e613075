// LookAtCamera faces the camera's position as either moves, and keeps its
// rotation without a camera.
#include <gtest/gtest.h>

#include "fx/LookAtCamera.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Moves a walker and a camera about and measures the angle between where the object points and
// where the camera is. The helpers build a tagged camera and turn two directions into degrees;
// Step lets LookAtCamera act before the angle is read.
class FacingTest : public EngineTest {
 protected:
  GameObject* MakeCamera(const Vector3& at, const Vector3& euler) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition(at);
    cam->transform()->SetEulerAngles(euler);
    return cam;
  }
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, hence
  // the clamp. Neither vector may be zero, since it cannot be normalized.
  static float Degrees(const Vector3& a, const Vector3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
  }
};

TEST_F(FacingTest, LookAtCameraFacesTheViewAsTheWalkerAndTheViewMove) {
  GameObject* cam = MakeCamera({0, 8, -1}, {0, 0, 0});
  GameObject* hearts = GameObject::Create("Hearts");
  hearts->AddComponent<LookAtCamera>();
  struct Case { Vector3 walker, camera; };
  for (Case c : {Case{{0, 2, 20}, {0, 8, -1}}, Case{{-15, 2, 10}, {0, 8, -1}}, Case{{5, 2, 30}, {4, 9, 0}}}) {
    hearts->transform()->SetPosition(c.walker);
    cam->transform()->SetPosition(c.camera);
    Step();
    // The camera itself is never turned, so copying its reversed direction would fail: in the
    // first case the way to it is (0, 6, -21), about 16 degrees off level.
    EXPECT_LT(Degrees(hearts->transform()->forward(), c.camera - c.walker), 0.5f);
  }
}

TEST_F(FacingTest, WithoutACameraItKeepsItsRotation) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<LookAtCamera>();
  // A start away from identity, so a reset rotation would show as 50 degrees of error.
  const Quaternion start = Quat::Euler({0, 50, 0});
  a->transform()->SetRotation(start);
  Step(3);
  EXPECT_LT(Quat::Angle(a->transform()->rotation(), start), 0.01f);
}

}  // namespace
}  // namespace wb::test
