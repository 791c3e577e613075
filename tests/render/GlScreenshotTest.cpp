// The GPU path end to end in an off-screen window of the desktop host, as the
// program opens it: draw, read the pixels back, write the PNG. Skipped where
// no GL 3.3 context can be made.
#include "platform/WindowHost.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/DetailTexture.h"
#include "platform/render/Light.h"
#include "platform/render/PngFile.h"
#include "tests/render/RenderTestScene.h"

namespace wb::test {
namespace {

// Puts a real GL backend into the test world in place of the headless one. A skip in SetUp keeps
// the test body from running, but TearDown still runs, even when no GL backend was set.
class GlScreenshot : public RenderTest {
 protected:
  void SetUp() override {
    WindowConfig wc;
    wc.width = 160;
    wc.height = 90;
    wc.vsync = false;
    std::string failure;
    window = OpenDesktopHost(wc, InputSystem::Get(), failure);
    if (!window) GTEST_SKIP() << failure;
    auto backend = window->CreateRenderer(4);
    if (!backend) GTEST_SKIP() << "no usable GL 3.3 context";
    world.SetBackend(std::move(backend));
    world.SetScreenSize(window->width(), window->height());
    world.SetFramebufferSize(window->drawableWidth(), window->drawableHeight());
  }
  // The window goes with this derived class, before the RenderTest part, so the backend is taken
  // out here while its window still exists.
  void TearDown() override { world.SetBackend(nullptr); }
  std::unique_ptr<WindowHost> window;
};

TEST_F(GlScreenshot, DrawsTheSceneAndSavesItAsPng) {
  GameObject::Create("Sun")->AddComponent<Light>()->transform()->SetEulerAngles({50, 30, 0});
  MeshRenderer* box = Box({0, 0, 6}, Material::Create({0.9f, 0.1f, 0.1f, 1}));
  box->transform()->SetLocalScale({3, 3, 3});
  Step(2);
  EXPECT_GE(world.stats().drawCalls, 3);  // sky, shadow, box

  Image shot;
  ASSERT_TRUE(world.backend().ReadFrame(shot));
  ASSERT_EQ(shot.width, window->drawableWidth());
  const std::uint8_t* centre = shot.pixel(shot.width / 2, shot.height / 2);
  // The material is 0.9 red against 0.1 green; the margin of 60 leaves room for light and shade.
  EXPECT_GT(centre[0], centre[1] + 60) << "the red box fills the middle";
  const std::uint8_t* sky = shot.pixel(shot.width / 2, 2);
  EXPECT_GT(sky[2], sky[0]) << "blue sky at the top";

  TempDir dir;
  // Nothing here makes the "shots" folder, so saving must create it.
  auto file = dir.path() / "shots" / "frame.png";
  ASSERT_TRUE(world.SaveScreenshot(file));
  Image back;
  ASSERT_TRUE(PngFile::Load(file, back));
  EXPECT_EQ(back.width, shot.width);
  // PNG is lossless and no step runs between the two reads, so the bytes must match exactly.
  EXPECT_EQ(back.rgba, shot.rgba);
}

TEST_F(GlScreenshot, PictureCameraRendersIntoItsImage) {
  Box({0, 0, 6}, Material::Create({0.1f, 0.8f, 0.1f, 1}))->transform()->SetLocalScale({4, 4, 4});
  GameObject* g = GameObject::Create("Thumbnail");
  auto* cam = g->AddComponent<Camera>();
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = {0, 0, 1, 1};
  cam->targetImage = std::make_shared<Image>(32, 32);
  Step();
  // The picture is read straight from the camera's image, without ReadFrame. Its middle must show
  // the green box, and its corner the blue background.
  const std::uint8_t* mid = cam->targetImage->pixel(16, 16);
  EXPECT_GT(mid[1], mid[0] + 40);
  const std::uint8_t* corner = cam->targetImage->pixel(0, 0);
  EXPECT_GT(corner[2], 200);
}

// The GPU skins the body onto its bones: with the hips moved aside, the
// tinted shirt shows where the bones are, not where the body's object stands.
TEST_F(GlScreenshot, ASkinnedBodyIsDrawnWhereItsBonesAre) {
  // A grassy floor drawn before the body: its picture must not stand in for the joints.
  auto grass = Material::Create({0.3f, 0.6f, 0.3f, 1});
  grass->detail = MakeDetailTexture(DetailPattern::Grass, 64);
  Box({0, -2.5f, 6}, grass)->transform()->SetLocalScale({8, 0.5f, 8});
  GameObject* root = GameObject::Create("Person");
  root->transform()->SetPositionAndRotation({0, -1.35f, 3}, Quat::Euler(0, 180, 0));
  Figure* f = Figure::Dress(root, FigureLibrary::Get().Mesh("Peasant"), 1.0f);
  ASSERT_TRUE(f);
  f->body()->parts = f->body()->mesh->skin->PartBit("Tunic");
  f->body()->color = {1, 0, 0, 1};
  Transform* hips = f->joints()[0];
  hips->SetLocalPosition(hips->localPosition() + Vector3(-0.6f, 0, 0));  // facing the camera: its -x is our right
  Step(2);
  Image shot;
  ASSERT_TRUE(world.backend().ReadFrame(shot));
  const int x = shot.width / 2 + static_cast<int>(0.6f / (3 * 0.5774f * shot.width / shot.height) * shot.width / 2);
  const std::uint8_t* shirt = shot.pixel(x, shot.height / 2);
  EXPECT_GT(shirt[0], shirt[1] + 60) << "the red shirt over the moved hips";
  const std::uint8_t* middle = shot.pixel(shot.width / 2 - 12, shot.height / 2);
  EXPECT_GT(middle[2], middle[0]) << "sky where the unmoved body would have been";
}

// One mesh holds every villager's body and headgear; each instance draws only
// the parts of its look. A straw hat shown on one is sky on the other.
TEST_F(GlScreenshot, ABodyDrawsOnlyThePartsOfItsLook) {
  auto hatOn = [&](bool hat) {
    GameObject* root = GameObject::Create("Person");
    root->transform()->SetPositionAndRotation({0, -1.35f, 1.5f}, Quat::Euler(0, 180, 0));
    Figure* f = Figure::Dress(root, FigureLibrary::Get().Mesh("Peasant"), 1.0f);
    if (!f) return -1;
    const MeshSkin& skin = *f->body()->mesh->skin;
    f->body()->parts = skin.PartBit("Tunic") | skin.PartBit("HairBrown") | (hat ? skin.PartBit("StrawHat") : 0);
    Step(2);
    Image shot;
    world.backend().ReadFrame(shot);
    Destroy(root);
    Step();
    // Above the hair, inside the hat's crown (1.97 m up the figure).
    const Vector3 v = camera->WorldToViewportPoint({0, -1.35f + 1.97f, 1.5f});
    const std::uint8_t* p = shot.pixel(static_cast<int>(v.x * static_cast<float>(shot.width)),
                                       static_cast<int>((1 - v.y) * static_cast<float>(shot.height)));
    return p[0] > p[2] + 30 ? 1 : p[2] > p[0] + 60 ? 0 : 2;  // straw, sky, neither
  };
  EXPECT_EQ(hatOn(true), 1) << "the straw hat";
  EXPECT_EQ(hatOn(false), 0) << "sky where the hat is left off";
}

}  // namespace
}  // namespace wb::test
