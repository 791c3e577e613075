/*
 * Builds the pieces a level is put together from. Zombies, balloons, gold numbers, minimap markers
 * and particle bursts come as a Template, a name with a function that makes a fresh object when it
 * is run, and a zombie carries the templates of what belongs to it, as its balloon in turn carries
 * a pop and a gold number. Houses, obstacles and the minimap are built by the call itself, and
 * BuildHouse hands its guard group to BuildObstacle, which adds each barrier to it. Where a figure
 * mesh or a library clip is lacking, dressed bones and plain timed states stand in.
 */
#include "scenes/LevelTemplates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "common/HudComfort.h"
#include "scenes/MinimapMarkers.h"
#include "characters/BallonController.h"
#include "characters/DoorRotations.h"
#include "characters/NPCHome.h"
#include "characters/Obstacle.h"
#include "characters/RagdollController.h"
#include "characters/ZombieController.h"
#include "characters/ZombieObjective.h"
#include "common/ArrowFollow.h"
#include "common/GoldReward.h"
#include "fx/DestroyOnTime.h"
#include "fx/GameSounds.h"
#include "fx/MotionLibrary.h"
#include "fx/ParticlePresets.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Figure.h"
#include "platform/animation/FigureLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RagdollBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/Image.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FigureLooks.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

constexpr Color kSkin = palette::kZombieSkin;
constexpr float kFigureHeight = 1.8f;  // the figures' file models everyone at this height
constexpr float kStaggerPace = 0.85f;  // walking speeds above this (of at most `vel`) stagger at a run
using palette::kPlaster;
using palette::kRoof;
using palette::kWood;

// Built once per engine (the clips come from its figure library).
struct ZombieMotionsCache {
  // Null until the first call of ZombieMotions in this engine; after that every zombie's Animator
  // is given this same controller, so a change to it reaches them all.
  AnimatorControllerPtr controller;
};

// The walk style ("walk": 1, 0 or 0.5) picks the gait; the quickest zombies
// ("pace", their drawn walking speed) stagger at a run whatever their style.
// At a barrier the blows take turns: the two-handed club, then the lunge.
AnimatorControllerPtr ZombieMotions() {
  // A reference into the engine's state, not a copy: the assignment at the end fills the cache
  // through it, and later calls return here at once.
  AnimatorControllerPtr& shared = Engine::Current().State<ZombieMotionsCache>().controller;
  if (shared) return shared;
  auto c = std::make_shared<AnimatorController>("zombie");
  c->AddFloat("walk", 1);
  c->AddFloat("pace", 0);
  c->AddBool("isHitting");
  c->AddBool("isFloating");
  // The number after the clip name is only the length used when the figure library has no such
  // clip; see AddClipState.
  AddClipState(*c, "Walk", "ZombieWalk", 1.2f);
  AddClipState(*c, "Shamble", "ZombieShamble", 1.0f);
  AddClipState(*c, "Lurch", "ZombieLurch", 1.1f);
  AddClipState(*c, "Stagger", "ZombieStagger", 0.9f);
  // The blows land as the arms come down, and as the head goes in.
  AddClipState(*c, "Attack", "Strike", 1.0f, {{"Hit", 0.55f}, {"HandHit", 0.56f}, {"FootHit", 0.58f}});
  // These event times count only without the library clip. The hand comes first, at 0.42, and the
  // head and the blow itself together at 0.6.
  AddClipState(*c, "Lunge", "Lunge", 1.0f, {{"HandHit", 0.42f}, {"Hit", 0.6f}, {"HeadHit", 0.6f}, {"FootHit", 0.61f}});
  AddClipState(*c, "Float", "Float", 2.0f);
  // Floating wins over everything: this is the one transition from "Any" without a grounded
  // condition, and all the gaits and the way into Attack ask for isFloating to be false.
  c->AddTransition("Any", "Float", {{"isFloating", CondOp::True}});
  const AnimCondition walking = IfFalse("isHitting"), grounded = IfFalse("isFloating");
  // A pace of 0.9 is above 0.85 and staggers even with a walk style of 0. The three gaits below
  // ask for a pace under the limit, so at most one gait fits at a time.
  c->AddTransition("Any", "Stagger", {walking, grounded, IfGreater("pace", kStaggerPace)}, {.duration = 0.2f});
  const AnimCondition steady = IfLess("pace", kStaggerPace);
  // The limits lie halfway between the three styles: 0 falls under 0.25 and shambles, 0.5 falls
  // between the two and lurches, 1 is over 0.75 and walks. Keep them apart if a style is added.
  c->AddTransition("Any", "Shamble", {walking, grounded, steady, IfLess("walk", 0.25f)}, {.duration = 0.2f});
  c->AddTransition("Any", "Lurch", {walking, grounded, steady, IfGreater("walk", 0.25f), IfLess("walk", 0.75f)},
                   {.duration = 0.2f});
  c->AddTransition("Any", "Walk", {walking, grounded, steady, IfGreater("walk", 0.75f)}, {.duration = 0.2f});
  // Blows begin with Attack from any gait or from Float. Nothing leads out of Attack or Lunge by
  // name except to each other; when isHitting goes false, the gait transitions from "Any" take the
  // zombie back to walking.
  for (const char* gait : {"Walk", "Shamble", "Lurch", "Stagger", "Float"})
    c->AddTransition(gait, "Attack", {IfTrue("isHitting"), grounded});
  // An exit time of 1 lets the running blow play out before the next one starts, so its hit events
  // are not cut off by the change.
  c->AddTransition("Attack", "Lunge", {IfTrue("isHitting")}, {.exitTime = 1, .duration = 0.15f});
  c->AddTransition("Lunge", "Attack", {IfTrue("isHitting")}, {.exitTime = 1, .duration = 0.15f});
  shared = std::move(c);
  return shared;
}

// The settings are copied into the function, but the name is kept as a bare pointer, so it must
// outlive the template; the callers here pass string literals. DestroyOnTime goes on every burst,
// so whoever spawns one need not keep track of it.
Template BurstTemplate(const char* name, ParticleSettings settings) {
  return {name, [name, settings] {
            GameObject* go = GameObject::Create(name);
            go->AddComponent<ParticleSystem>()->settings = settings;
            go->AddComponent<DestroyOnTime>();
            return go;
          }};
}

TextMesh* RewardLine(Transform* parent, const char* name, const Vector3& at, float size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* text = go->AddComponent<TextMesh>();
  text->characterSize = size;
  text->outline = {0.08f, 0.05f, 0.03f, 0.9f};  // reads on the sky, the grass and the walls
  return text;
}

// Starts hidden and to the left of the number, so GoldReward has to switch on the icon it wants.
// The returned object can still be moved or reshaped, as the coin and the headshot icon are.
GameObject* RewardIcon(Transform* parent, const char* name, PrimitiveType shape, const Color& color) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({-2.4f, 0, 0});
  go->transform()->SetLocalScale(Vector3(1.2f));
  MeshRenderer* look = Look(go, shape, color);
  look->castShadows = false;
  go->SetActive(false);
  return go;
}

// --- the game-over pictures, painted pixel by pixel ---
using Rgba = std::array<std::uint8_t, 4>;

// Clamps before scaling, so a channel outside 0 to 1 cannot wrap round in the byte. It rounds to
// the nearest step: 0.93 * 255 = 237.15 gives 237.
Rgba Px(const Color& c) {
  auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Asks `inside` about the centre of every pixel and overwrites those that pass, alpha included,
// with no blending. Later shapes therefore cover earlier ones, and the order of the calls is the
// order of the layers.
template <class Inside>
void Paint(Image& img, const Color& color, Inside inside) {
  const Rgba c = Px(color);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) std::copy(c.begin(), c.end(), img.pixel(x, y));
}

void Disc(Image& img, float cx, float cy, float r, const Color& c) {
  Paint(img, c, [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; });
}

// A thick line with round ends: a pixel is painted when it lies within halfWidth of the nearest
// point of the segment. For the bar from (30, 84) to (66, 84), the point (70, 84) gives t = 1.11,
// clamped to 1, so it is measured from the end, 4 away, and a half width of 6 takes it in. The
// ends must differ, since len2 is a divisor.
void Bar(Image& img, Vector2 a, Vector2 b, float halfWidth, const Color& c) {
  const Vector2 d = b - a;
  const float len2 = glm::dot(d, d);
  Paint(img, c, [=](float x, float y) {
    const Vector2 p{x, y};
    const float t = std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
    const Vector2 q = a + t * d - p;
    return glm::dot(q, q) <= halfWidth * halfWidth;
  });
}

// Top row first: y grows downwards.
ImagePtr GameOverPicture(bool princess, bool arrow) {
  constexpr int kSize = 192;
  auto img = std::make_shared<Image>(kSize, kSize);
  const Color skin{0.93f, 0.76f, 0.62f, 1}, gold{1, 0.82f, 0.2f, 1};
  const Color clothes = princess ? Color{0.95f, 0.55f, 0.8f, 1} : Color{0.25f, 0.35f, 0.75f, 1};
  // The dark disc goes first as the ground for the rest; centred at 96 with radius 92, it leaves a
  // 4 pixel margin on each side of the 192 pixel picture.
  Disc(*img, 96, 96, 92, {0.16f, 0.08f, 0.1f, 1});
  // Lying down: the body across the picture, the head on the left.
  Bar(*img, {70, 120}, {160, 128}, 22, clothes);
  // Painted after the body, so the head covers the round end of the clothes; the beard comes later
  // still, to lie on top of the skin.
  Disc(*img, 48, 112, 22, skin);
  Bar(*img, {30, 84}, {66, 84}, 6, gold);  // the crown, fallen off the head
  // Three points rise from the crown's band, from y 84 up to y 72, as smaller y is higher.
  for (float x : {34.0f, 48.0f, 62.0f}) Bar(*img, {x, 84}, {x, 72}, 4, gold);
  if (!princess) Bar(*img, {40, 128}, {60, 130}, 7, {0.45f, 0.3f, 0.2f, 1});  // the king's beard
  if (arrow) {
    Bar(*img, {150, 40}, {104, 118}, 3.5f, {0.5f, 0.33f, 0.18f, 1});  // shaft
    Bar(*img, {104, 118}, {98, 128}, 6, {0.75f, 0.75f, 0.8f, 1});     // head
    for (float dx : {-7.0f, 7.0f}) Bar(*img, {150, 40}, {150 + dx, 30}, 3, {0.95f, 0.95f, 0.9f, 1});  // fletching
  } else {
    const Color rot{0.4f, 0.6f, 0.3f, 1};
    for (float x : {80.0f, 112.0f, 144.0f}) {
      // Each arm leans 6 pixels to the right on its way up, and the hand sits at its upper end.
      // The body reaches down to about y 150, so hands at y 130 painted last appear to grip it.
      Bar(*img, {x, 178}, {x + 6, 132}, 7, rot);  // arms reaching up from below
      Disc(*img, x + 6, 130, 9, rot);
    }
  }
  img->Touch();
  return img;
}

}  // namespace

// Returns null when the look has no mesh or the figure cannot be dressed, and the caller must then
// dress the bones itself, as ZombieTemplate does. The scale is the wanted height over the modelled
// one: a look 1.98 high gives 1.1.
MeshRenderer* DressFigure(GameObject* root, const FigureLook& look, Transform* holder) {
  if (!look.mesh) return nullptr;
  Figure* figure = Figure::Dress(root, look.mesh, look.height / kFigureHeight, holder);
  if (!figure) return nullptr;
  figure->body()->parts = look.parts;
  return figure->body();
}

// With a library clip the state takes only the clip, and both fallbackLength and `events` are
// ignored. Without the library, or when it returns null for the name, the state gets the fallback
// length and the listed events, so the hit events still exist.
void AddClipState(AnimatorController& c, const char* state, const char* clip, float fallbackLength,
                  std::initializer_list<std::pair<const char*, float>> events) {
  FigureLibrary& library = FigureLibrary::Get();
  if (SkeletonClipPtr data = library.available() ? library.Clip(clip) : nullptr) {
    c.AddState(state, {.clip = std::move(data)});
    return;
  }
  c.AddState(state, {.length = fallbackLength});
  for (const auto& [function, time] : events) c.AddEvent(state, function, time);
}

// Each call makes its own controller. It has no transition between the two states, so the bounce
// has to be started through the returned Animator; it does not loop.
Animator* CoinBounce(GameObject* go) {
  auto c = std::make_shared<AnimatorController>("GetCoin");
  c->AddState("Idle", {});
  c->AddState("GetCoin", {.loop = false, .motion = MotionLibrary::Make("GetCoin")});
  auto* a = go->AddComponent<Animator>();
  a->SetController(std::move(c));
  return a;
}

// The order matters to whoever picks by index: first the death by arrow, then the one by zombies.
// Both are painted anew at each call.
std::vector<ImagePtr> GameOverPictures(bool princess) {
  return {GameOverPicture(princess, true), GameOverPicture(princess, false)};
}

Template GoldRewardTemplate() {
  return {"GoldText", [] {
            GameObject* go = GameObject::Create("GoldText");
            auto* reward = go->AddComponent<GoldReward>();
            // Sized to read over a zombie 30 to 80 m out in the field.
            reward->text = RewardLine(go->transform(), "Number", {0, 0, 0}, 2.6f);
            // The lines stack upwards from the number at 0: the label at 2.2 and the headshot icon
            // at 3.6.
            reward->hshot = RewardLine(go->transform(), "Label", {0, 2.2f, 0}, 1.3f);
            reward->imageHolder = {RewardIcon(go->transform(), "ArrowIcon", PrimitiveType::Capsule, {1, 1, 1, 1}),
                                   RewardIcon(go->transform(), "CoinIcon", PrimitiveType::Cylinder, reward->gold)};
            // The coin shows its face to the camera, as a coin, not an edge.
            Transform* coin = reward->imageHolder[1]->transform();
            coin->SetLocalRotation(Quat::Euler(90, 0, 0));
            // Replaces the even scale set by RewardIcon: y is the cylinder's axis, so 0.25 is the
            // coin's thickness and 1.4 its width.
            coin->SetLocalScale({1.4f, 0.25f, 1.4f});
            reward->headshotIcon = RewardIcon(go->transform(), "HeadshotIcon", PrimitiveType::Sphere, {1, 0.3f, 0.2f, 1});
            // Overrides the place to the left that RewardIcon gives, so this icon does not cover
            // the arrow or the coin.
            reward->headshotIcon->transform()->SetLocalPosition({0, 3.6f, 0});
            return go;
          }};
}

Template MinimapMarkerTemplate() {
  return {"MinimapMarker", [] {
            // Shared by every marker of the scene.
            static const MeshPtr arrowhead = minimap::ShapeMesh(minimap::Shape::Arrowhead),
                                 circle = minimap::ShapeMesh(minimap::Shape::Circle),
                                 star = minimap::ShapeMesh(minimap::Shape::Star),
                                 diamond = minimap::ShapeMesh(minimap::Shape::Diamond);
            GameObject* marker = GameObject::Create("MinimapMarker");
            marker->SetLayer(kMinimapLayer);
            GameObject* picture = GameObject::Create("Picture", marker->transform());
            // The layer is set on the child as well as on the marker, since the child holds the
            // renderer and the minimap camera draws this layer alone.
            picture->SetLayer(kMinimapLayer);
            picture->transform()->SetLocalScale({7, 1, 7});  // 3.5 m across once the follower shrinks it
            MeshRenderer* look = Look(picture, PrimitiveType::Box, {1, 1, 1, 1});
            look->castShadows = false;
            // Replaces the box that Look put in. ArrowFollow holds this renderer and the shapes
            // and colours below.
            look->mesh = circle;
            auto* follow = marker->AddComponent<ArrowFollow>();
            follow->sprite = look;
            follow->enemyShape = arrowhead;
            follow->peasantShape = circle;
            follow->star = star;
            follow->princessShape = diamond;
            follow->colorEnemie = minimap::kZombie;
            follow->colorPeasant = minimap::kVillager;
            follow->colorMaid = minimap::kMaid;
            follow->colorPrincess = minimap::kPrincess;
            return marker;
          }};
}

// The camera draws into `picture` and the HUD image shows the same object, so the two stay linked
// without further calls. `hud` must not be null. The image is square: a halfSize of 50 shows 100 m
// on 256 pixels, about 0.4 m to a pixel.
void BuildMinimap(Transform* hud, const Vector3& centre, float halfSize) {
  auto picture = std::make_shared<Image>(256, 256);
  GameObject* top = GameObject::Create("MinimapCamera");
  top->SetTag("Minimap");
  top->transform()->SetPosition(centre + Vector3(0, 60, 0));
  top->transform()->SetEulerAngles({90, 0, 0});
  auto* cam = top->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = halfSize;
  cam->depth = -1;
  // Only the markers' layer is drawn, so walls and houses do not appear and the ground is just the
  // background colour.
  cam->cullingMask = Layers::Mask(kMinimapLayer);
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = minimap::kGround;
  cam->targetImage = picture;

  ui::RectTransform* frame = ui::RectTransform::Create("Minimap", hud);
  frame->SetAnchors({0, 0}, {0, 0});
  frame->pivot = {0, 0};
  frame->anchoredPosition = {30, 250};  // above the quiver
  frame->sizeDelta = {200, 200};
  auto* image = frame->gameObject()->AddComponent<ui::Image>();
  image->sprite = picture;
  // Keeps the map from catching clicks meant for what lies under it.
  image->raycastTarget = false;
  // It rides above the quiver, so it goes where the quiver goes.
  if (auto* comfort = hud->gameObject()->GetComponent<HudComfort>()) comfort->Mirror(frame);
}

Template ZombieBalloonTemplate() {
  return {"Ballon", [] {
            GameObject* go = GameObject::Create("Ballon");
            // Swells from this to 0.6 as it rises: about 2 m across, big enough
            // to hit over a zombie 30 to 80 m out.
            go->transform()->SetLocalScale(Vector3(0.2f));
            auto* hit = go->AddComponent<SphereCollider>();
            // In the root's own units, so it grows with the balloon: 0.32 m at the starting scale
            // of 0.2 and 0.96 m at 0.6.
            hit->SetRadius(1.6f);
            hit->SetIsTrigger(true);  // arrows find it; ragdolls pass through it
            go->AddComponent<AudioSource>()->playOnAwake = false;
            // The visible ball is a child with its own stretch, which leaves the root's scale even
            // for the sphere collider.
            GameObject* look = Part("Look", go->transform(), PrimitiveType::Sphere, {0, 0, 0}, {3, 3.6f, 3}, {1, 1, 1, 1});
            Part("String", look->transform(), PrimitiveType::Box, {0, -0.75f, 0}, {0.02f, 0.5f, 0.02f}, {1, 1, 1, 1});
            auto* b = go->AddComponent<BallonController>();
            b->ballon = look;
            b->pop = BurstTemplate("BalloonPop", ParticlePresets::Pop());
            b->floatingText = GoldRewardTemplate();
            b->clip = GameSounds::Get("balloon_pop");
            return go;
          }};
}

Template ZombieTemplate() {
  // The looks in turn, so a horde mixes them the same way every run.
  auto made = std::make_shared<int>(0);
  // The counter is held by a shared pointer, so copies of this template go on with one count,
  // while another call of ZombieTemplate starts again at 0.
  return {"Zombie", [made] {
            GameObject* z = GameObject::Create("Zombie");
            FigureLook look;
            const bool figure = FigureLookFor("Zombie", (*made)++, look);
            // The look is chosen first because its height sizes the skeleton. The bones made here
            // must exist before the dressing and before the Find calls below.
            RagdollBuilder::Humanoid(z, {.height = look.height});
            GameObject* clothes = GameObject::Create("Clothes", z->transform());
            // The clothes are tinted per zombie, so they sit under one holder.
            if (!figure || !DressFigure(z, look, clothes->transform()))
              DressBones(z, kSkin, {1, 1, 1, 1}, [clothes](Rigidbody&, GameObject& look, bool bare) {
                // Bare skin stays on its bone, outside the clothes holder, so a tint of the
                // clothes does not reach it. The parameter `look` hides the FigureLook of the same
                // name.
                if (!bare) look.transform()->SetParent(clothes->transform(), true);
              });
            auto* agent = z->AddComponent<NavMeshAgent>();
            agent->radius = 0.35f;
            agent->height = 1.8f;
            agent->acceleration = 6;
            agent->angularSpeed = 240;
            auto* anim = z->AddComponent<Animator>();
            anim->SetController(ZombieMotions());
            auto* source = z->AddComponent<AudioSource>();
            source->playOnAwake = false;
            source->spatialBlend = 1;
            z->AddComponent<RagdollController>();
            GameObject* checker = GameObject::Create("Checker", z->transform());
            // Scales the hand-placed points to the zombie's height: at a ratio of 1.1 the checker
            // sits at 2.2 and the foot at -0.88 below the leg's origin.
            const float tall = look.height / kFigureHeight;
            checker->transform()->SetLocalPosition({0, 2.0f * tall, 0});
            auto* zc = z->AddComponent<ZombieController>();
            zc->meshHolder = clothes;
            zc->aspects = {{0.35f, 0.3f, 0.45f, 1}, {0.45f, 0.3f, 0.25f, 1}, {0.25f, 0.35f, 0.3f, 1}, {0.5f, 0.48f, 0.42f, 1}};
            zc->bodyHolder = z;
            zc->checker = checker;
            zc->root = z;
            // The paths must match the bone names of the humanoid ragdoll; when one is not found,
            // the field simply keeps its default.
            if (Transform* hand = z->transform()->Find("Hips/Chest/ArmR")) zc->hand = hand->gameObject();
            if (Transform* head = z->transform()->Find("Hips/Chest/Head")) zc->head = head->gameObject();
            if (Transform* leg = z->transform()->Find("Hips/LegR")) {
              GameObject* foot = GameObject::Create("Foot", leg);
              foot->transform()->SetLocalPosition({0, -0.8f * tall, 0.1f});
              zc->foot = foot;
            }
            zc->goldText = GoldRewardTemplate();
            zc->balloon = ZombieBalloonTemplate();
            zc->minimapMarker = MinimapMarkerTemplate();
            zc->OnHit = {GameSounds::Get("zombie_cry_1"), GameSounds::Get("zombie_cry_2")};
            zc->walking = {GameSounds::Get("zombie_groan_1"), GameSounds::Get("zombie_groan_2"),
                           GameSounds::Get("zombie_groan_3")};
            zc->fall = GameSounds::Get("zombie_fall");
            zc->hitEffect = BurstTemplate("HitSplinters", ParticlePresets::Pop());
            zc->puff = BurstTemplate("DeathPuff", ParticlePresets::Puff());
            // Shares the death puff's template, so it has to come after the line that sets `puff`.
            zc->landingEffect = zc->puff;
            return z;
          }};
}


// `group` must not be null: it becomes the parent and gets the new obstacle at the end of its
// list. The position in `spec` is the foot of the barrier in world space, and the attackers' side
// is its local +z.
Obstacle* BuildObstacle(ZombieObjective* group, const ObstacleSpec& spec, const Color& color) {
  GameObject* go = GameObject::Create(spec.isDoor ? "MainDoor" : "Barricade", group->transform());
  go->transform()->SetPosition(spec.position);
  go->transform()->SetEulerAngles({0, spec.yaw, 0});
  go->SetTag("collisionable");
  // Raised by half its height to stand on the ground: a 1.4 high barricade has its centre at 0.7.
  GameObject* body = Part("Body", go->transform(), PrimitiveType::Box, {0, spec.size.y * 0.5f, 0}, spec.size, color);
  body->SetTag("collisionable");
  body->AddComponent<BoxCollider>();
  if (spec.navBlock) body->AddComponent<NavObstacle>();

  auto* o = go->AddComponent<Obstacle>();
  o->health = spec.health;
  o->isDoor = spec.isDoor;
  o->hits = {GameSounds::Get("obstacle_hit")};
  o->breakObstacle = GameSounds::Get("obstacle_break");
  o->breakEffect = BurstTemplate("Splinters", ParticlePresets::Explosion());
  o->explosioncolor = color;
  auto* source = go->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 1;
  o->source = source;

  // Slots in a row a little in front of the face.
  const float front = spec.size.z * 0.5f + 0.75f;
  for (int i = 0; i < spec.slots; ++i) {
    // Spreads the slots evenly, 0.3 in from each end: three slots on a width of 3.2 stand at -1.3,
    // 0 and 1.3. A single slot takes the middle, which also avoids dividing by slots - 1 = 0.
    float x = spec.slots == 1 ? 0.0f : (static_cast<float>(i) / static_cast<float>(spec.slots - 1) - 0.5f) * (spec.size.x - 0.6f);
    GameObject* point = GameObject::Create("Slot" + std::to_string(i), go->transform());
    point->transform()->SetLocalPosition({x, 0, front});
    // The slot starts with no occupant, only its standing point.
    o->slots.push_back({nullptr, point});
  }

  // The two-part bar floats above: the damage fill behind, the health fill in front.
  GameObject* bar = GameObject::Create("HealthBar", go->transform());
  bar->transform()->SetLocalPosition({0, spec.size.y + 0.6f, 0});
  // A dark backing a little larger than the fills; the blow's share shows pale until it is applied.
  Part("Back", bar->transform(), PrimitiveType::Box, {0, 0, 0.02f}, {2.1f, 0.3f, 0.02f}, {0.08f, 0.06f, 0.05f, 1});
  // Must equal the width of both fills below, 1.9, or the bar would not match what Obstacle works
  // out from it.
  o->fillWidth = 1.9f;
  o->damageFill = Part("Damage", bar->transform(), PrimitiveType::Box, {0, 0, 0}, {1.9f, 0.18f, 0.02f},
                       {0.95f, 0.93f, 0.85f, 1});
  o->healthFill = Part("Health", bar->transform(), PrimitiveType::Box, {0, 0, -0.01f}, {1.9f, 0.18f, 0.02f},
                       o->fullColor);
  // Runs after all three parts are made, so that none of them casts a shadow.
  for (MeshRenderer* r : bar->GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = false;
  o->canvas = bar;
  bar->SetActive(false);
  group->obstacles.emplace_back(o);
  return o;
}

GameObject* BuildHouse(const HouseSpec& spec, int index) {
  GameObject* h = GameObject::Create("House" + std::to_string(index));
  h->SetTag("NPCHome");
  h->transform()->SetPosition(spec.position);
  h->transform()->SetEulerAngles({0, spec.yaw, 0});
  GameObject* walls = Part("Walls", h->transform(), PrimitiveType::Box, {0, 1.6f, 0}, {5, 3.2f, 4}, kPlaster);
  walls->SetTag("collisionable");
  walls->AddComponent<BoxCollider>();
  walls->AddComponent<NavObstacle>();
  GameObject* roof = Part("Roof", h->transform(), PrimitiveType::Box, {0, 3.7f, 0}, {5.6f, 1.0f, 4.6f}, kRoof);
  roof->AddComponent<BoxCollider>();
  auto* home = h->AddComponent<NPCHome>();
  auto* source = h->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 1;
  home->source = source;
  home->openDoor = GameSounds::Get("door_open");
  home->closeDoor = GameSounds::Get("door_close");

  // The door swings about its hinge on the left of the doorway. The frame
  // stands the hinge's z axis upright, so the door turns about its own z.
  GameObject* frame = GameObject::Create("DoorFrame", h->transform());
  // The hinge stands at x = -0.6 and the leaf is 1.2 wide from there, so the closed leaf covers
  // -0.6 to 0.6, centred on the house, just outside the wall face.
  frame->transform()->SetLocalPosition({-0.6f, 0, 2.02f});
  frame->transform()->SetLocalEulerAngles({-90, 0, 0});
  GameObject* hinge = GameObject::Create("DoorHinge", frame->transform());
  auto* door = hinge->AddComponent<DoorRotations>();
  door->angle = 100;
  // Local: x along the leaf's width, z up, y into the house.
  Part("Leaf", hinge->transform(), PrimitiveType::Box, {0.6f, 0, 1.1f}, {1.2f, 0.08f, 2.2f}, kWood);

  if (spec.guarded) {
    GameObject* g = GameObject::Create("Guarded" + std::to_string(index), h->transform());
    auto* group = g->AddComponent<ZombieObjective>();
    // The guard group plays through the house's own source, so the door sounds and the breaking
    // share it.
    group->source = source;
    group->clip = GameSounds::Get("obstacle_break");
    Quaternion turn = Quat::Euler(0, spec.yaw, 0);
    // `barricade` is the health of the outer barrier, and zero or less means none is built. When
    // present it enters the group before the door, so the list runs from the outside in.
    if (spec.barricade > 0) {
      ObstacleSpec b;
      // The offset is turned with the house: at a yaw of 90 the 3.6 in front points along world x.
      b.position = spec.position + turn * Vector3(0, 0, 3.6f);
      b.yaw = spec.yaw;
      b.size = {3.2f, 1.4f, 0.5f};
      b.health = spec.barricade;
      b.slots = 3;
      BuildObstacle(group, b, kWood);
    }
    ObstacleSpec d;
    // The door's slots stand 0.9 in front of it, at 3.2 from the house's centre, and the
    // barricade's back face is at 3.35, so there is just room between the two.
    d.position = spec.position + turn * Vector3(0, 0, 2.3f);
    d.yaw = spec.yaw;
    d.size = {1.6f, 2.3f, 0.3f};
    d.health = spec.door;
    d.slots = 2;
    d.navBlock = false;  // the house walls already close the way
    BuildObstacle(group, d, {0.4f, 0.26f, 0.14f, 1});
    // The closed door's look is the planks across the doorway; open, the leaf swings.
    group->closeDoor = Part("Planks", h->transform(), PrimitiveType::Box, {0, 1.1f, 2.2f}, {1.5f, 0.25f, 0.1f}, kWood);
  }
  return h;
}

}  // namespace wb
