/*
 * Sets up a practice range in code: ground, a castle wall to shoot from, obstacles, a humanoid
 * dummy, a board with a hit count, and a minimap. BuildRangeScene creates the level manager early,
 * because the rig's bow is stored in it and the dummy is entered in its zombie list. Distances are
 * in metres, with the archer near z = 0 facing +z. One layer is set aside for the minimap: the
 * markers are put on it and the archer's camera leaves it out.
 */
#include "scenes/RangeScene.h"

#include <memory>
#include <string>

#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "level/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "common/ArrowFollow.h"
#include "player/PointerCapture.h"
#include "player/ShootArrow.h"
#include "scenes/PlayerTemplates.h"
#include "player/RangeTarget.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

constexpr int kMinimapLayer = 8;  // markers only the minimap camera sees

using palette::kGrass;
using palette::kWood;
constexpr Color kStone = palette::kStoneDark;  // the castle's stone

// A solid box that arrows stick in.
GameObject* Block(const std::string& name, const Vector3& center, const Vector3& size, const Color& color,
                  bool collisionable = true) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(center);
  // Position is the centre and scale the full size, so the ground, 1 high at y = -0.5, has its top
  // at 0. Anything parented to a block inherits this scale.
  go->transform()->SetLocalScale(size);
  if (collisionable) go->SetTag("collisionable");
  // The collider is added either way; the flag decides only about the tag.
  go->AddComponent<BoxCollider>();
  Look(go, PrimitiveType::Box, color);
  return go;
}

void BuildGrounds() {
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();

  Block("Ground", {0, -0.5f, 40}, {200, 1, 200}, kGrass);
  // Its top is at y = 6 and its front face at z = 0. The merlons and the archer's position in
  // BuildRangeScene are set to match, so move them together.
  Block("CastleWall", {0, 3, -1.5f}, {14, 6, 3}, kStone);
  // Merlons on the front edge, with the archer in the gap between the middle two.
  for (int i = 0; i < 4; ++i) {
    // Gives x = -2.5, -5.5, 2.5 and 5.5. At 1.2 wide the inner two end at -1.9 and 1.9, which
    // leaves 3.8 m to shoot through.
    float x = (i < 2 ? -1 : 1) * (2.5f + 3.0f * (i % 2));
    Block("Merlon" + std::to_string(i), {x, 6.4f, 0.2f}, {1.2f, 0.8f, 0.6f}, kStone);
  }
  Block("Backstop", {0, 4, 45}, {40, 8, 1}, kWood);
  Block("Post", {-8, 1.5f, 22}, {0.6f, 3, 0.6f}, kWood);
  Block("Crate", {9, 0.75f, 16}, {1.5f, 1.5f, 1.5f}, kWood);
}

// Makes a flat 10 m square that an ArrowFollow ties to the followed object, which must not be
// null.
GameObject* BuildMarker(GameObject* followed) {
  GameObject* marker = GameObject::Create("MinimapMarker");
  marker->SetLayer(kMinimapLayer);
  GameObject* picture = GameObject::Create("Picture", marker->transform());
  // The layer is set on the child too, since the child is what gets drawn.
  picture->SetLayer(kMinimapLayer);
  picture->transform()->SetLocalScale({10, 0.1f, 10});
  auto* r = picture->AddComponent<MeshRenderer>();
  r->SetPrimitive(PrimitiveType::Box);
  r->material = Material::Create({1, 1, 1, 1});
  auto* follow = marker->AddComponent<ArrowFollow>();
  follow->sprite = r;
  auto* zombie = followed->GetComponent<ZombieController>();
  // Passes the address of the dead flag, not its value, so a later death can be seen through it.
  // An object without a ZombieController gives null.
  follow->Init(followed, zombie ? &zombie->dead : nullptr, ArrowFollow::kEnemy, false);
  return marker;
}

// The order counts: the body is built before it is coloured and given its controllers, and the
// ZombieController must be on it before BuildMarker looks for it.
void BuildDummy(LevelManager* level) {
  GameObject* dummy = GameObject::Create("Dummy");
  dummy->transform()->SetPosition({-3, 0, 18});
  dummy->transform()->SetEulerAngles({0, 180, 0});
  RagdollBuilder::Humanoid(dummy);
  DressBones(dummy, {0.45f, 0.62f, 0.35f, 1}, {0.35f, 0.3f, 0.45f, 1});
  dummy->AddComponent<RagdollController>();
  dummy->AddComponent<ZombieController>();
  level->totalZombies.emplace_back(dummy);
  BuildMarker(dummy);
}

void BuildBoard() {
  GameObject* board = Block("TargetBoard", {4, 2, 20}, {2, 2, 0.2f}, {0.95f, 0.95f, 0.9f, 1}, false);
  auto* target = board->AddComponent<RangeTarget>();
  GameObject* bull = GameObject::Create("Bullseye", board->transform());
  // Local values are scaled by the board (2, 2, 0.2): the square is 0.8 m wide and 0.02 thick,
  // centred 0.11 in front of the board's middle. It therefore sits right on the face at 0.1, on
  // the archer's side.
  bull->transform()->SetLocalPosition({0, 0, -0.55f});
  bull->transform()->SetLocalScale({0.4f, 0.4f, 0.1f});
  auto* r = bull->AddComponent<MeshRenderer>();
  r->SetPrimitive(PrimitiveType::Box);
  r->material = Material::Create({0.85f, 0.15f, 0.1f, 1});
  // Kept apart from the board, not parented to it, so the board's uneven scale does not distort
  // the text.
  GameObject* label = GameObject::Create("HitsLabel");
  label->transform()->SetPosition({4, 3.6f, 20});
  target->label = label->AddComponent<TextMesh>();
  target->label->SetText("Hits: 0");
}

// A top-down camera drawn into a picture shown in the HUD's corner.
void BuildMinimap() {
  // The camera draws into this image and the HUD shows the same one as its sprite; shared
  // ownership keeps it alive for both.
  auto picture = std::make_shared<Image>(256, 256);
  GameObject* top = GameObject::Create("MinimapCamera");
  top->SetTag("Minimap");
  top->transform()->SetPosition({0, 60, 20});
  top->transform()->SetEulerAngles({90, 0, 0});
  auto* cam = top->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 28;
  cam->depth = -1;
  cam->targetImage = picture;

  ui::RectTransform* canvasRect = ui::RectTransform::Create("MinimapCanvas");
  canvasRect->gameObject()->AddComponent<ui::Canvas>()->sortOrder = -1;
  ui::RectTransform* frame = ui::RectTransform::Create("Minimap", canvasRect->transform());
  // Anchor and pivot are both the upper left corner, so the offset below puts the frame's own
  // corner 30 right and 30 down from the canvas corner.
  frame->SetAnchors({0, 1}, {0, 1});
  frame->pivot = {0, 1};
  frame->anchoredPosition = {30, -30};
  frame->sizeDelta = {300, 300};
  auto* image = frame->gameObject()->AddComponent<ui::Image>();
  image->sprite = picture;
  image->raycastTarget = false;
}

}  // namespace

void BuildRangeScene() {
  BuildGrounds();
  GameObject* levelObject = GameObject::Create("LevelManager");
  levelObject->AddComponent<AudioSource>()->playOnAwake = false;
  auto* level = levelObject->AddComponent<LevelManager>();
  level->zombieAmount = 0;  // the range has no zombie pool: the quiver starts at its base count

  ArcheryRigOptions options;
  options.testPC = true;
  // Puts the rig 1.6 above the wall's top at 6 and, at z = -0.6, behind the merlons, whose backs
  // are at -0.1.
  ArcheryRig rig = BuildArcheryRig({0, 7.6f, -0.6f}, 0, options);
  // Every layer except the markers' one. Without this the 10 m marker squares could show up in the
  // archer's view.
  rig.camera->cullingMask = ~Layers::Mask(kMinimapLayer);
  rig.rig->AddComponent<PointerCapture>();
  level->bow = rig.bow;

  BuildDummy(level);
  BuildBoard();
  BuildMinimap();
}

}  // namespace wb
