#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

using CameraProjection = RenderTest;

void ExpectNear(const Vector3& a, const Vector3& b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST_F(CameraProjection, AxesMatchTheWorld) {
  camera->transform()->SetPosition({0, 2, 0});
  // Ahead is the middle of the (reference) screen, right is right, up is up.
  Vector3 ahead = camera->WorldToScreenPoint({0, 2, 10});
  ExpectNear(ahead, {960, 540, 10}, 1e-3f, "ahead");
  EXPECT_GT(camera->WorldToScreenPoint({3, 2, 10}).x, 960);
  EXPECT_GT(camera->WorldToScreenPoint({0, 5, 10}).y, 540);
  EXPECT_LT(camera->WorldToScreenPoint({0, 2, -10}).z, 0) << "behind reads as negative depth";
  Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "centre ray");
}

TEST_F(CameraProjection, ScreenPointsAndRaysRoundTrip) {
  struct Pose {
    Vector3 position, euler;
    bool orthographic;
  };
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, false},
                        {{5, 12, -20}, {25, 40, 0}, false},
                        {{-3, 1, 7}, {-10, 200, 5}, false},
                        {{0, 30, 0}, {90, 0, 0}, true}};
  const Vector3 screens[] = {{960, 540, 5}, {0, 0, 12}, {1919, 1079, 40}, {100, 900, 2.5f}};
  for (const Pose& p : poses) {
    camera->transform()->SetPosition(p.position);
    camera->transform()->SetEulerAngles(p.euler);
    camera->orthographic = p.orthographic;
    for (const Vector3& s : screens) {
      Vector3 world = camera->ScreenToWorldPoint(s);
      ExpectNear(camera->WorldToScreenPoint(world), s, 2e-2f, "screen -> world -> screen");
      // The ray through the same pixel passes through that world point.
      Ray ray = camera->ScreenPointToRay(s);
      Vector3 toPoint = world - ray.origin;
      float along = glm::dot(toPoint, ray.direction);
      ExpectNear(ray.GetPoint(along), world, 2e-3f * glm::length(toPoint) + 1e-3f, "ray through pixel");
      EXPECT_GT(along, 0);
    }
  }
}

TEST_F(CameraProjection, ScreenPointsKeepTheirMeaningWhateverTheWindowShape) {
  // A pointer at the right edge of the screen stays on the right edge of the view.
  const int sizes[][2] = {{1280, 720}, {2400, 1080}, {800, 800}};
  for (const auto& s : sizes) {
    world.SetScreenSize(s[0], s[1]);
    Vector3 p = camera->ViewportToWorldPoint({1, 0.5f, 10});
    ExpectNear(camera->WorldToScreenPoint(p), {1920, 540, 10}, 1e-2f, "right edge");
    // The view widens with the window: a wider window sees farther to the side.
    EXPECT_NEAR(p.x / 10, std::tan(30 * Mathf::Deg2Rad) * s[0] / s[1], 1e-3f);
  }
}

TEST_F(CameraProjection, MainIsTheCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), camera);
  GameObject* other = GameObject::Create("Minimap");
  other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraProjection, PictureCameraUsesThePictureSize) {
  GameObject* g = GameObject::Create("Thumbnail");
  auto* c = g->AddComponent<Camera>();
  c->targetImage = std::make_shared<Image>(66, 33);  // not a power of two of pixels
  EXPECT_FLOAT_EQ(c->aspect(), 2.0f);
  c->clearFlags = CameraClear::SolidColor;
  c->backgroundColor = {1, 0, 0, 1};
  Step();
  // The headless backend fills it, so a thumbnail is never garbage: every
  // pixel, to the last one.
  const std::vector<std::uint8_t>& rgba = c->targetImage->rgba;
  int wrong = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    wrong += rgba[i] != 255 || rgba[i + 1] != 0 || rgba[i + 2] != 0 || rgba[i + 3] != 255;
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(c->targetImage->version, 0u);
  EXPECT_EQ(world.stats().views, 2);
}

}  // namespace
}  // namespace wb::test
