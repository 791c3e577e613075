/*
 * Builds a village seen from its castle wall, with villagers, props, particle effects, floating
 * labels and a small HUD. BuildShowcaseScene runs the steps in order and passes one set of meshes
 * and one plain material through them, so hundreds of objects share a few resources. Moving things
 * are registered with a ShowcaseDirector: the villagers, the fireworks and the bird. The effects
 * look houses up by name, so the houses must be built first.
 */
#include "scenes/ShowcaseScene.h"

#include <string>

#include "fx/ParticlePresets.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"
#include "fx/ShowcaseDirector.h"

namespace wb {

namespace {

using P = MeshBuilder;

using namespace palette;

// One mesh per kind, built once. Objects differ by their transform and by their renderer's colour.
struct Meshes {
  MeshPtr ground, path, wall, tower, houses[3], pine, oak, body, head, barrel, crate, fence, rock, hay, flower;
};

Meshes BuildMeshes() {
  Meshes m;
  m.ground = GroundMesh(60);
  m.path = PathMesh();
  m.wall = WallMesh();
  m.tower = TowerMesh();
  for (int i = 0; i < 3; ++i) m.houses[i] = HouseMesh(kRoofs[i]);
  m.pine = PineMesh();
  m.oak = OakMesh();
  // Body and head are white because the renderer's colour tints them per villager. Their heights
  // are baked into the meshes, so both parts sit at the villager's own origin.
  m.body = P().AddCapsule(P::Place({0, 0.75f, 0}, {0.55f, 0.45f, 0.45f}), kWhite, 8).Build();
  m.head = P().AddSphere(P::Place({0, 1.6f, 0}, {0.42f, 0.42f, 0.42f}), kWhite, 8, 5).Build();
  m.barrel = BarrelMesh();
  m.crate = P().AddBox(P::Place({0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}), Color{0.80f, 0.62f, 0.40f, 1}).Build();
  m.fence = P()
                .AddBox(P::Place({-0.9f, 0.5f, 0}, {0.15f, 1, 0.15f}), kWood)
                .AddBox(P::Place({0.9f, 0.5f, 0}, {0.15f, 1, 0.15f}), kWood)
                .AddBox(P::Place({0, 0.7f, 0}, {2, 0.12f, 0.08f}), kWood)
                .AddBox(P::Place({0, 0.35f, 0}, {2, 0.12f, 0.08f}), kWood)
                .Build();
  m.rock = P().AddSphere(P::Place({0, 0.2f, 0}, {1.0f, 0.6f, 0.8f}), kStoneDark, 6, 4).Build();
  // The quarter turn about z lays the bale on its side, its axis along x.
  m.hay = P().AddCylinder(P::Place({0, 0.5f, 0}, {1, 0.5f, 1}, Quat::Euler(0, 0, 90)), Color{0.93f, 0.80f, 0.42f, 1}).Build();
  m.flower = FlowerMesh();
  return m;
}

void BuildLookAndCamera() {
  RenderSettings& s = RenderWorld::Get().settings();
  // Start from the defaults, or values set by an earlier scene would carry over.
  s = RenderSettings{};
  s.fogStart = 45;
  s.fogEnd = 190;
  s.shadowDistance = 90;

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quat::Euler(45, 62, 0));
  sun->AddComponent<Light>();

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // Three units behind the wall's centre line and above its merlons, which end at 7, so the view
  // passes over the wall into the village.
  cam->transform()->SetPosition({0, 11.5f, -17});
  cam->transform()->SetRotation(Quat::Euler(24, 0, 0));
  auto* c = cam->AddComponent<Camera>();
  c->fieldOfView = 60;
  // Well past the fog's end at 190, so distant things fade out before they would be cut off.
  c->farClipPlane = 400;
}

void BuildCastleAndHouses(const Meshes& m, const MaterialPtr& solid) {
  Place("Ground", m.ground, solid, {0, 0, 20})->SetTag("collisionable");
  // The 1 x 1 strip becomes 4 wide and 70 long, covering z from -10 to 60.
  Place("Road", m.path, solid, {0, 0, 25}, 0, {4, 1, 70});
  Place("Square", m.path, solid, {0, 0, 28}, 45, {12, 1, 12});
  // Eleven sections placed one section width (6) apart join without gaps from x -33 to 33. The
  // towers stand one unit beyond those ends.
  for (int i = -5; i <= 5; ++i) Place("Wall", m.wall, solid, {i * 6.0f, 0, -14});
  Place("Tower", m.tower, solid, {-34, 0, -14});
  Place("Tower", m.tower, solid, {34, 0, -14});
  // Houses on both sides of the road, turned to face it.
  int n = 0;
  for (int row = 0; row < 4; ++row) {
    for (int side = -1; side <= 1; side += 2) {
      for (int k = 0; k < 2; ++k) {
        // Nominal places are 7 and 16 from the road's middle, moved by up to 1 so that the rows
        // look less regular.
        float x = side * (7.0f + 9.0f * k) + Random::Range(-1.0f, 1.0f);
        float z = 8.0f + 12.0f * row + Random::Range(-1.5f, 1.5f);
        float yaw = side < 0 ? 90.0f : -90.0f;
        // Four houses per row, numbered left near, left far, right near, right far. BuildEffects
        // finds some by these names, so renumbering moves the smoke.
        Place("House_" + std::to_string(n), m.houses[n % 3], solid, {x, 0, z}, yaw + Random::Range(-8.0f, 8.0f));
        ++n;
      }
    }
  }
}

void BuildTreesAndProps(const Meshes& m, const MaterialPtr& solid) {
  // Woods around the village, thicker towards the back.
  for (int i = 0; i < 60; ++i) {
    float x = Random::Range(-70.0f, 70.0f), z = Random::Range(0.0f, 110.0f);
    // Pushes a tree that landed among the houses out to the side: x 5 becomes 31 and -25 becomes
    // -51. Behind z = 58 trees may stand at any x.
    if (std::abs(x) < 26 && z < 58) x += x < 0 ? -26 : 26;
    float s = Random::Range(0.8f, 1.5f);
    // Every third tree is an oak: 20 oaks and 40 pines.
    Place("Tree", i % 3 ? m.pine : m.oak, solid, {x, 0, z}, Random::Range(0.0f, 360.0f), Vector3(s));
  }
  // 500 props: barrels, crates, fences, rocks, hay and flowers.
  const MeshPtr* kinds[] = {&m.barrel, &m.crate, &m.fence, &m.rock, &m.hay, &m.flower};
  const Color flowerColors[] = {{1, 0.55f, 0.6f, 1}, {1, 0.9f, 0.4f, 1}, {0.7f, 0.6f, 1, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < 500; ++i) {
    // Flowers take over some turns of the other kinds. In each run of twelve, i = 3, 5, 7 and 11
    // give flowers, so 167 of the 500 props are.
    int kind = i % 6 == 5 || i % 4 == 3 ? 5 : i % 6;
    float x = Random::Range(-32.0f, 32.0f), z = Random::Range(-8.0f, 62.0f);
    // The road reaches 2 to either side. A prop at x 1 moves to 4 and one at -2 to -5, so none
    // ends up nearer than 2.6.
    if (std::abs(x) < 2.6f) x += x < 0 ? -3 : 3;  // keep the road clear
    GameObject* go = Place("Prop", *kinds[kind], solid, {x, 0, z}, Random::Range(0.0f, 360.0f));
    if (kind == 5) go->GetComponent<MeshRenderer>()->color = flowerColors[i % 4];
    // Small and numerous, the flowers are left out of the shadow work.
    if (kind == 5) go->GetComponent<MeshRenderer>()->castShadows = false;
  }
}

void BuildVillagers(const Meshes& m, const MaterialPtr& solid, ShowcaseDirector& director) {
  const Color shirts[] = {{0.90f, 0.35f, 0.35f, 1}, {0.35f, 0.55f, 0.90f, 1}, {0.95f, 0.80f, 0.35f, 1},
                          {0.55f, 0.80f, 0.45f, 1}, {0.80f, 0.50f, 0.85f, 1}, {0.95f, 0.60f, 0.30f, 1}};
  const Color skin[] = {{1.0f, 0.84f, 0.70f, 1}, {0.86f, 0.65f, 0.50f, 1}, {0.62f, 0.45f, 0.33f, 1}};
  const Color zombie{0.55f, 0.78f, 0.45f, 1};
  for (int i = 0; i < 150; ++i) {
    // An empty parent carries the body and head, so moving this one transform moves the whole
    // villager.
    GameObject* v = GameObject::Create("Villager_" + std::to_string(i));
    v->transform()->SetPosition({Random::Range(-28.0f, 28.0f), 0, Random::Range(4.0f, 56.0f)});
    v->transform()->SetRotation(Quat::Euler(0, Random::Range(0.0f, 360.0f), 0));
    // One in five, 30 of the 150.
    bool isZombie = i % 5 == 0;
    // Place works in world space, so the parent's position puts the part at the parent's origin.
    Place("Body", m.body, solid, v->transform()->position(), 0, Vector3(1), v->transform())
        ->GetComponent<MeshRenderer>()
        ->color = isZombie ? Color{0.45f, 0.40f, 0.55f, 1} : shirts[i % 6];
    Place("Head", m.head, solid, v->transform()->position(), 0, Vector3(1), v->transform())
        ->GetComponent<MeshRenderer>()
        ->color = isZombie ? zombie : skin[i % 3];
    director.walkers.emplace_back(v);
  }
}

void BuildEffects(ShowcaseDirector& director, const MaterialPtr& glow) {
  for (int i = 0; i < 3; ++i) {
    GameObject* f = GameObject::Create("Fireworks_" + std::to_string(i));
    // Three launch points, at x -18, 0 and 18.
    f->transform()->SetPosition({-18.0f + 18.0f * i, 10, 38});
    auto* ps = f->AddComponent<ParticleSystem>();
    ps->settings = ParticlePresets::Fireworks();
    // Durations of 1.3, 1.65 and 2.0 seconds keep the three from running in step.
    ps->settings.duration = 1.3f + 0.35f * i;
    director.fireworks.emplace_back(ps);
  }
  // Chimney smoke over a few houses.
  for (const char* name : {"House_0", "House_3", "House_6", "House_9"}) {
    GameObject* house = GameObject::Find(name);
    // A house that isn't found simply goes without smoke.
    if (!house) continue;
    GameObject* smoke = GameObject::Create("Smoke");
    // The point is in the house's own space, 0.1 above the chimney's top, so it follows the random
    // shift and turn of that house.
    smoke->transform()->SetPosition(house->transform()->TransformPoint({1.1f, 5.4f, 1.2f}));
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->settings = ParticlePresets::Puff();
    // Changes the puff into a steady trickle: no burst, 5 particles a second living 2.5 seconds,
    // so about 12 at a time. Assign the preset first, since it replaces the whole settings.
    // Negative gravity makes the smoke rise.
    ps->settings.loop = true;
    ps->settings.emissionRate = 5;
    ps->settings.burstCount = 0;
    ps->settings.startLifetime = 2.5f;
    ps->settings.gravity = -0.08f;
    ps->settings.coneAngle = 20;
  }
  GameObject* well = GameObject::Create("Sparkles");
  well->transform()->SetPosition({0, 1.5f, 28});
  well->AddComponent<ParticleSystem>()->settings = ParticlePresets::Sparkles();
  GameObject* love = GameObject::Create("Hearts");
  love->transform()->SetPosition({3, 2.2f, 16});
  love->AddComponent<ParticleSystem>()->settings = ParticlePresets::Hearts();

  // A bird circling the square, trailing a ribbon.
  GameObject* bird = GameObject::Create("Bird");
  auto* body = bird->AddComponent<MeshRenderer>();
  body->SetPrimitive(PrimitiveType::Sphere);
  body->material = glow;
  // Longer along z, so the sphere reads as a body with a direction.
  bird->transform()->SetLocalScale({0.5f, 0.5f, 0.9f});
  auto* trail = bird->AddComponent<TrailRenderer>();
  trail->time = 1.2f;
  trail->startWidth = 0.35f;
  trail->startColor = {1, 1, 1, 0.7f};
  director.bird = bird;

  // Bunting between the towers' flags: a sagging line.
  GameObject* rope = GameObject::Create("Bunting");
  auto* line = rope->AddComponent<LineRenderer>();
  for (int i = 0; i <= 16; ++i) {
    float t = static_cast<float>(i) / 16.0f;
    // A parabola: 4t(1 - t) is 0 at both ends and 1 in the middle, so the line hangs from 9 down
    // to 6; at t = 0.25 it is at 6.75. The z of -12.5 is the wall's village side.
    line->positions.push_back({-30.0f + 60.0f * t, 9.0f - 3.0f * 4 * t * (1 - t), -12.5f});
  }
  line->startWidth = line->endWidth = 0.12f;
  line->startColor = {1.0f, 0.45f, 0.45f, 1};
  line->endColor = {0.45f, 0.6f, 1.0f, 1};
}

void BuildLabels() {
  struct Label {
    const char* text;
    Vector3 at;
  };
  // Bakery and Tavern use the nominal places of House_0 and House_6, without their random shift.
  // Moving the house grid means moving these too.
  for (const Label& l : {Label{"Village Square", {0, 5.5f, 28}}, Label{"Bakery", {-7, 8.5f, 8}},
                         Label{"Tavern", {7, 8.5f, 20}}}) {
    GameObject* g = GameObject::Create("Label");
    g->transform()->SetPosition(l.at);
    auto* t = g->AddComponent<TextMesh>();
    t->SetText(l.text);
    t->characterSize = 1.4f;
    t->color = {1, 1, 1, 0.95f};
  }
}

ui::RectTransform* HudRect(const char* name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  ui::RectTransform* r = ui::RectTransform::Create(name, parent);
  // Anchor and pivot share one corner, so `pos` is the gap between that corner of the parent and
  // the same corner of this rect: {0, 1} with {28, -28} sits 28 in from the left and 28 down from
  // the top.
  r->SetAnchors(anchor, anchor);
  r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

ui::Text* HudText(const char* name, Transform* parent, const char* text, int size, ui::TextAnchor align) {
  ui::RectTransform* r = ui::RectTransform::Create(name, parent);
  // Fills the parent, so the parent's size sets the text's box and the alignment acts within it.
  r->Stretch();
  auto* t = r->gameObject()->AddComponent<ui::Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  return t;
}

// A title panel top left and a button bottom right that sets off the fireworks.
void BuildHud(ShowcaseDirector& director) {
  ui::RectTransform* canvasRect = ui::RectTransform::Create("HUD");
  canvasRect->gameObject()->AddComponent<ui::Canvas>();
  Transform* canvas = canvasRect->transform();

  ui::RectTransform* panel = HudRect("Panel", canvas, {0, 1}, {28, -28}, {560, 150});
  panel->gameObject()->AddComponent<ui::Image>()->color = {0.10f, 0.14f, 0.24f, 0.62f};
  // An inset of 28 and 20 leaves the text a margin inside the 560 x 150 panel.
  ui::RectTransform* body = HudRect("Body", panel->transform(), {0, 1}, {28, -20}, {510, 120});
  // The counts are plain text. They repeat the loop limits in BuildVillagers and
  // BuildTreesAndProps, so change them together.
  HudText("Title", body->transform(), "<b>Wallbow Village</b>\n<size=30>150 villagers, 500 props, one wall</size>", 44,
          ui::TextAnchor::UpperLeft);

  ui::RectTransform* button = HudRect("FireworksButton", canvas, {1, 0}, {-36, 36}, {330, 104});
  button->gameObject()->AddComponent<ui::Image>()->color = {0.98f, 0.62f, 0.25f, 1};
  auto* b = button->gameObject()->AddComponent<ui::Button>();
  HudText("Label", button->transform(), "<b>Fireworks!</b>", 44, ui::TextAnchor::MiddleCenter);
  // The click may come after the director is gone, so the listener keeps a Ref and tests it, and
  // then tests each particle system as well.
  Ref<ShowcaseDirector> d(&director);
  b->onClick.AddListener([d] {
    if (!d) return;
    // Sets off one full burst from each system at once, in the size its own preset gives.
    for (auto& f : d->fireworks)
      if (f) f->Emit(f->settings.burstCount);
  });
}

}  // namespace

void BuildShowcaseScene() {
  BuildLookAndCamera();
  Meshes meshes = BuildMeshes();
  // Plain white, so the colours baked into the meshes and the renderers' tints show unchanged.
  MaterialPtr solid = Material::Create({1, 1, 1, 1});
  // The bird has a material of its own, because emission on the shared one would make the whole
  // village glow.
  MaterialPtr glow = Material::Create({1, 1, 1, 1});
  glow->emission = {0.4f, 0.4f, 0.45f, 1};

  GameObject* directorObject = GameObject::Create("Showcase");
  // Created before the villagers, effects and HUD, which add to it or refer to it.
  auto* director = directorObject->AddComponent<ShowcaseDirector>();
  BuildCastleAndHouses(meshes, solid);
  BuildTreesAndProps(meshes, solid);
  BuildVillagers(meshes, solid, *director);
  BuildEffects(*director, glow);
  BuildLabels();
  BuildHud(*director);
}

}  // namespace wb
