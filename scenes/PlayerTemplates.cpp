/*
 * Assembles the player's objects in code: arrows, the explosion, the bow and the camera rig with
 * its touch controls. Arrows and explosions are handed out as templates, a name with a builder, so
 * nothing is made until one is run. BuildArcheryRig makes the rig, its camera and the bow, then
 * the aiming controller, and last the HUD, which writes its widgets into the bow and the
 * controller. That order matters, since each step uses pointers the earlier ones left in
 * ArcheryRig.
 */
#include "scenes/PlayerTemplates.h"

#include <string>

#include "fx/DestroyOnTime.h"
#include "fx/GameSounds.h"
#include "fx/ParticlePresets.h"
#include "level/AmmunitionHolder.h"
#include "platform/Engine.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Arrow.h"
#include "player/CameraController.h"
#include "player/CrossHairAiming.h"
#include "common/Inputs.h"
#include "player/ShootArrow.h"
#include "common/HudComfort.h"
#include "scenes/HudIcons.h"
#include "scenes/LevelTemplates.h"
#include "platform/physics/PhysicsTypes.h"
#include "scenes/ScreenParts.h"
#include "player/PressRelay.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

// --- Parts made of primitives ------------------------------------------------


GameObject* Marker(const std::string& name, Transform* parent, const Vector3& position,
                   const Vector3& euler = Vec3::zero) {
  // Offsets are local to the parent and shrink with its scale: ArrowPos at z 0.3 under the bow's
  // 0.4 scale sits 0.12 m ahead of the bow's origin.
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(euler);
  return go;
}

using palette::kBowWood;
using palette::kDynamite;
using palette::kFeather;
using palette::kShaft;
using palette::kSteel;

// The shaft, head and feathers of an arrow along +Z.
void ArrowBody(Transform* parent, const ArrowShape& s) {
  // The cylinder stands along Y, so it is turned 90 degrees about X to lie along Z, and its Y
  // scale is half the wanted length. With the default shape the length is 1.65, the centre z 0.025
  // and the scale 0.825.
  const float length = s.head - s.tail;
  Part("Shaft", parent, PrimitiveType::Cylinder, {0, 0, (s.head + s.tail) * 0.5f}, {0.04f, length * 0.5f, 0.04f},
       kShaft, {90, 0, 0});
  // Centred one half-height behind `head`, so that the cone's tip lands on the point of the arrow.
  Part("Head", parent, PrimitiveType::Cone, {0, 0, s.head - 0.18f}, {0.09f, 0.18f, 0.09f}, kSteel, {90, 0, 0});
  // Two thin plates crossed at right angles. They are 0.22 long and centred 0.12 ahead of the
  // tail, so they start 0.01 in front of it.
  Part("FeatherA", parent, PrimitiveType::Box, {0, 0, s.tail + 0.12f}, {0.005f, 0.09f, 0.22f}, kFeather);
  Part("FeatherB", parent, PrimitiveType::Box, {0, 0, s.tail + 0.12f}, {0.09f, 0.005f, 0.22f}, kFeather);
}

// Makes both kinds of arrow from one shape; the explosive one only adds the dynamite, its sound
// and the explosion template, and has an orange trail. The trail and sweep markers are placed from
// ArrowShape, so changing its numbers moves the look and the hit test together.
GameObject* BuildArrow(bool explosive) {
  const ArrowShape shape;
  GameObject* root = GameObject::Create(explosive ? "DinamiteArrow" : "Arrow");
  auto* body = root->AddComponent<Rigidbody>();
  body->SetIsKinematic(true);  // the arrow moves itself; it has no collider of its own
  body->SetUseGravity(false);
  ArrowBody(root->transform(), shape);

  GameObject* trail = Marker("Trail", root->transform(), {0, 0, shape.tail});
  auto* ribbon = trail->AddComponent<TrailRenderer>();
  ribbon->time = 0.25f;
  ribbon->startWidth = 0.06f;
  ribbon->startColor = explosive ? Color{1, 0.55f, 0.1f, 0.9f} : Color{1, 1, 1, 0.7f};

  auto* flight = root->AddComponent<AudioSource>();
  flight->clip = GameSounds::Get("arrow_flight");
  flight->playOnAwake = false;  // the arrow starts it when it first runs
  flight->spatialBlend = 1;
  flight->volume = 0.6f;

  auto* arrow = root->AddComponent<Arrow>();
  arrow->trail = trail;
  // With the default shape this is z 0.15, 0.7 m behind the head.
  arrow->SphereCastPostioon = Marker("SweepMarker", root->transform(), {0, 0, shape.marker});
  arrow->isExplosive = explosive;
  if (explosive) {
    Part("Dynamite", root->transform(), PrimitiveType::Cylinder, {0, 0.06f, shape.head - 0.45f}, {0.07f, 0.12f, 0.07f},
         kDynamite, {90, 0, 0});
    // Stores the recipe only; no explosion exists until the template is run.
    arrow->explosionTemplate = ExplosionTemplate();
    arrow->explosion = GameSounds::Get("explosion");
  }
  return root;
}

// --- The rig ---------------------------------------------------------------

// "none" rests; "bowPull" draws the string 0.3 m back over 0.5 s and holds it.
AnimatorControllerPtr BowController() {
  auto rest = std::make_shared<AnimationClip>();
  rest->name = "none";
  // One key at zero, so that playing this state puts the string and nocked arrow back at rest.
  rest->position = {{0, Vector3(0)}};
  auto pull = std::make_shared<AnimationClip>();
  pull->name = "bowPull";
  pull->length = 0.5f;
  // Holding the last key, together with `loop` being off in the state, keeps the string drawn
  // after the half second is over.
  pull->wrap = WrapMode::ClampForever;
  pull->position = {{0, Vector3(0)}, {0.5f, Vector3(0, 0, -0.3f)}};
  auto controller = std::make_shared<AnimatorController>();
  StateDef still;
  still.motion = rest;
  controller->AddState("none", still);
  StateDef drawing;
  drawing.motion = pull;
  drawing.loop = false;
  controller->AddState("bowPull", drawing);
  return controller;
}

// Builds the bow under `parent` and returns its object, while `bowOut` receives the ShootArrow
// component that the rig and HUD are wired to. Moving parts hang under Draw and fixed ones
// directly under the bow.
GameObject* BuildBow(Transform* parent, ShootArrow*& bowOut) {
  GameObject* bow = Marker("LongBow", parent, {0.3f, -0.3f, 1.0f});
  bow->transform()->SetLocalScale(Vector3(0.4f));
  Part("Grip", bow->transform(), PrimitiveType::Box, {0, 0, 0}, {0.04f, 0.18f, 0.05f}, kBowWood);
  // The opposite tilts lean both tips back towards the archer. Half a limb, 0.25, times sin 14 is
  // about 0.06, so the tips end near z -0.12, beside the string at -0.13.
  Part("LimbUp", bow->transform(), PrimitiveType::Box, {0, 0.32f, -0.06f}, {0.03f, 0.5f, 0.04f}, kBowWood, {-14, 0, 0});
  Part("LimbDown", bow->transform(), PrimitiveType::Box, {0, -0.32f, -0.06f}, {0.03f, 0.5f, 0.04f}, kBowWood, {14, 0, 0});
  // The string and the nocked arrow move back together while the bow is drawn.
  GameObject* draw = Marker("Draw", bow->transform(), {0, 0, 0});
  Part("String", draw->transform(), PrimitiveType::Box, {0, 0, -0.13f}, {0.005f, 1.1f, 0.005f}, {0.95f, 0.95f, 0.9f, 1});

  GameObject* nocked = Marker("NockedArrow", draw->transform(), {0, 0, 0.1f});
  ArrowShape shape;
  // A shorter arrow than the flying one. With the marker's 0.1 offset it runs from z -0.15, just
  // behind the string, to 0.65.
  shape.head = 0.55f;
  shape.tail = -0.25f;
  ArrowBody(nocked->transform(), shape);
  // Attached to the bow and not to Draw, so it stays in place while the string and arrow move
  // back.
  GameObject* dinamite = Part("Dinamite", bow->transform(), PrimitiveType::Cylinder, {0, 0.05f, 0.45f},
                              {0.07f, 0.12f, 0.07f}, kDynamite, {90, 0, 0});

  auto* fuse = dinamite->AddComponent<AudioSource>();
  fuse->clip = GameSounds::Get("fuse");
  fuse->loop = true;
  fuse->playOnAwake = false;

  auto* shoot = bow->AddComponent<ShootArrow>();
  // The animator sits on Draw because the clips move the object that carries it; on the bow itself
  // they would shift the whole weapon.
  shoot->anim = draw->AddComponent<Animator>();
  shoot->anim->SetController(BowController());
  shoot->sounds = bow->AddComponent<AudioSource>();
  shoot->sounds->playOnAwake = false;
  shoot->pullOfBow = {GameSounds::Get("bow_draw")};
  shoot->shoots = {GameSounds::Get("bow_release")};
  shoot->arrowPos = Marker("ArrowPos", bow->transform(), {0, 0, 0.3f});
  shoot->arrow = nocked;
  shoot->dinamite = dinamite;
  shoot->arrowTemplate = ArrowTemplate();
  shoot->explosiveArrowTemplate = DinamiteArrowTemplate();
  bowOut = shoot;
  return bow;
}

// Both anchors are the same point, so the size is fixed and the position counts from that point of
// the parent: {1, 0} with {-200, 200} is 200 left of and 200 above the bottom right corner.
ui::RectTransform* UiRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// Touches are left at the image's default, so callers turn `raycastTarget` off themselves for
// pieces that are only decoration.
ui::Image* UiImage(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const Color& color) {
  auto* image = UiRect(name, parent, anchor, position, size)->gameObject()->AddComponent<ui::Image>();
  image->color = color;
  return image;
}

// The label fills its parent and ignores touches, so a press on the word still reaches the button
// beneath it.
ui::Text* UiLabel(const std::string& name, Transform* parent, const std::string& text, int size) {
  ui::RectTransform* rt = ui::RectTransform::Create(name, parent);
  rt->Stretch();
  auto* label = rt->gameObject()->AddComponent<ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->fontStyle = ui::FontStyle::Bold;
  label->alignment = ui::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

void BuildCrosshair(Transform* canvas) {
  ui::RectTransform* centre = UiRect("Crosshair", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
  centre->gameObject()->SetTag("Crosshair");
  const Color white{1, 1, 1, 0.9f};
  UiImage("Dot", centre->transform(), {0.5f, 0.5f}, {0, 0}, {6, 6}, white)->raycastTarget = false;
  // Up, down, left, right, matched by index with `sizes`: the first two are upright bars, the
  // others flat. Each is 22 long and centred 34 out, which leaves a gap of 23 from the centre.
  const Vector2 places[] = {{0, 34}, {0, -34}, {-34, 0}, {34, 0}};
  const Vector2 sizes[] = {{4, 22}, {4, 22}, {22, 4}, {22, 4}};
  for (int i = 0; i < 4; ++i) {
    ui::Image* piece = UiImage("Piece" + std::to_string(i), centre->transform(), {0.5f, 0.5f}, places[i], sizes[i], white);
    piece->raycastTarget = false;
    piece->gameObject()->AddComponent<CrossHairAiming>()->parentPos = centre->gameObject();
  }
}

// Needs `parts.bow` and `parts.aim` already set, as both are written to below without a check.
// Buttons act through listeners, while the ring, count and button images are handed over for the
// bow and the controller to use.
void BuildHud(ArcheryRig& parts) {
  ui::RectTransform* canvasRect = ui::RectTransform::Create("HUD");
  canvasRect->gameObject()->AddComponent<ui::Canvas>();
  parts.hud = canvasRect->gameObject();
  Transform* canvas = canvasRect->transform();
  BuildCrosshair(canvas);

  const Color control{1, 1, 1, 1};
  // Shoot: held while pressed.
  ui::Image* shoot = UiImage("ShootButton", canvas, {1, 0}, {-200, 200}, {230, 230}, control);
  shoot->color = {0.85f, 0.3f, 0.2f, 1};
  SetHudIcon(shoot, HudIcon::Disc);
  screen::Translate(UiLabel("Label", shoot->transform(), "SHOOT", 34), LanguageTable::Load("touch.txt"), "SHOOT");
  auto* relay = shoot->gameObject()->AddComponent<PressRelay>();
  // The listeners outlive this call, so they hold a copy of the reference and not `parts`, and
  // test it so that a press after the bow is gone does nothing.
  Ref<ShootArrow> bow = parts.bow;
  // Press and release make the same call with no argument, so ShootInput is not told which of the
  // two happened. Both listeners are needed for hold-to-draw.
  relay->onPress.AddListener([bow] { if (bow) bow->ShootInput(); });
  relay->onRelease.AddListener([bow] { if (bow) bow->ShootInput(); });

  // Zoom: a toggle.
  ui::Image* zoom = UiImage("ZoomButton", canvas, {1, 0}, {-420, 140}, {150, 150}, {0.25f, 0.45f, 0.8f, 1});
  SetHudIcon(zoom, HudIcon::Disc);
  screen::Translate(UiLabel("Label", zoom->transform(), "ZOOM", 30), LanguageTable::Load("touch.txt"), "ZOOM");
  auto* zoomButton = zoom->gameObject()->AddComponent<ui::Button>();
  // Touch controls never take the controller focus: "Submit" shares the shoot button.
  zoomButton->navigation.mode = ui::NavigationMode::None;
  Ref<CameraController> aim = parts.aim;
  zoomButton->onClick.AddListener([aim] { if (aim) aim->TouchZoom(); });

  // Power-ups: opens the power-up window once the level has one.
  // Low enough to stay clear of the maid panels on wide screens.
  ui::Image* power = UiImage("PowerUpsButton", canvas, {1, 0}, {-420, 330}, {140, 140}, {0.55f, 0.3f, 0.75f, 1});
  SetHudIcon(power, HudIcon::Disc);
  screen::Translate(UiLabel("Label", power->transform(), "POWER", 26), LanguageTable::Load("touch.txt"), "POWER");
  // No click listener is added here; the image goes to the controller as `powerUpsButton` further
  // down.
  power->gameObject()->AddComponent<ui::Button>()->navigation.mode = ui::NavigationMode::None;

  // Quiver: the count on a dark disc inside its refill ring.
  ui::Image* disc = UiImage("Quiver", canvas, {0, 0}, {130, 130}, {132, 132}, {0.08f, 0.08f, 0.1f, 0.75f});
  disc->raycastTarget = false;
  SetHudIcon(disc, HudIcon::Disc);
  // Shares the disc's centre and is 18 wider, so it stands out 9 units all round it.
  ui::Image* ring = UiImage("ArrowTimer", canvas, {0, 0}, {130, 130}, {150, 150}, {1, 0.8f, 0.3f, 0.9f});
  SetHudIcon(ring, HudIcon::Ring);
  // A radial fill lets the bow show refill progress by drawing only part of the circle.
  ring->type = ui::ImageType::Filled;
  ring->fillMethod = ui::FillMethod::Radial360;
  ring->raycastTarget = false;
  // An arrow over the count says what the number counts; both keep a dark edge on a bright sky.
  ui::Image* arrow = UiImage("ArrowIcon", ring->transform(), {0.5f, 0.5f}, {0, 30}, {62, 62}, {1, 1, 1, 1});
  SetHudIcon(arrow, HudIcon::Arrow);
  arrow->raycastTarget = false;
  ui::Text* count = UiLabel("ArrowText", ring->transform(), "0", 44);
  // Shifts the stretched label down 22 to make room for the icon, which sits 30 above the middle.
  count->GetComponent<ui::RectTransform>()->anchoredPosition = {0, -22};
  screen::DarkEdge(count);
  // The ring bounces whenever arrows are added (a balloon, the ammunition power-up, the refill).
  auto* ammo = ring->gameObject()->AddComponent<AmmunitionHolder>();
  ammo->text = count;
  // The icon and count are children of the ring and bounce with it; the dark disc is a sibling and
  // stays still.
  ammo->anim = CoinBounce(ring->gameObject());

  parts.bow->arrowTimer = ring;
  parts.bow->arrowText = count;
  parts.aim->zoomButton = zoom;
  parts.aim->shootButton = shoot;
  parts.aim->powerUpsButton = power;
  parts.aim->zoomColor = {1, 0.85f, 0.3f, 1};

  auto* comfort = parts.hud->AddComponent<HudComfort>();
  // Only the outer pieces are listed, since labels and icons follow their parents. The crosshair
  // stays out because it belongs at the centre.
  for (ui::Image* piece : {shoot, zoom, power, disc, ring}) comfort->Mirror(piece->GetComponent<ui::RectTransform>());
}

}  // namespace

Template ArrowTemplate() { return {"Arrow", [] { return BuildArrow(false); }}; }
Template DinamiteArrowTemplate() { return {"DinamiteArrow", [] { return BuildArrow(true); }}; }

Template ExplosionTemplate() {
  return {"Explosion", [] {
            GameObject* go = GameObject::Create("Explosion");
            auto* fx = go->AddComponent<ParticleSystem>();
            fx->settings = ParticlePresets::Explosion();
            // The effect removes itself after three seconds, so whoever spawns it need not keep
            // track of it.
            go->AddComponent<DestroyOnTime>()->time = 3;
            return go;
          }};
}

ArcheryRig BuildArcheryRig(const Vector3& position, float yawDegrees, const ArcheryRigOptions& options) {
  // Inside a build scope the new one claims `instance` only when the scope closes.
  Inputs* inputs = Inputs::instance ? Inputs::instance.get() : GameObject::Create("Inputs")->AddComponent<Inputs>();
  // Set on each build, even when the inputs already existed, so the latest rig's option wins.
  inputs->testPC = options.testPC;

  ArcheryRig parts;
  parts.rig = GameObject::Create("Player");
  parts.rig->SetTag("Player");
  parts.rig->transform()->SetPosition(position);
  parts.rig->transform()->SetEulerAngles({0, yawDegrees, 0});
  Transform* rig = parts.rig->transform();

  GameObject* noZoom = Marker("PositionNoZoom", rig, {0, 0, 0});
  // Slightly right, down and half a metre ahead of the unzoomed place; both are children of the
  // rig and turn with it.
  GameObject* zoomed = Marker("PositionZoom", rig, {0.12f, -0.06f, 0.5f});
  GameObject* cam = GameObject::Create("Main Camera", rig);
  cam->SetTag("MainCamera");
  parts.camera = cam->AddComponent<Camera>();
  parts.camera->fieldOfView = 60;
  // Draws every layer but the minimap's, so the map's markers do not show up in the player's view.
  parts.camera->cullingMask = ~Layers::Mask(kMinimapLayer);
  cam->AddComponent<AudioListener>();

  // The bow comes before the controller and the HUD, which both read `parts.bow`.
  BuildBow(rig, parts.bow);
  parts.aim = parts.rig->AddComponent<CameraController>();
  parts.aim->positionNoZoom = noZoom;
  parts.aim->positionZoom = zoomed;
  parts.aim->longBow = parts.bow->gameObject();
  // Without a HUD, `parts.hud` stays null and the bow and controller get no widgets from here.
  if (options.hud) BuildHud(parts);
  return parts;
}

}  // namespace wb
