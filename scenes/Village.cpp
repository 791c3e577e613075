/*
 * Dresses a level as a village: sky and sun, ground with roads, castle and courtyard wall, then
 * props, trees and farms. BuildVillage runs the steps in that order and passes one Dressing
 * through them, with the layout, the season's colors and a single random stream. Nearly everything
 * is baked with its colors into three meshes (ground, stone, props); the flames and the windmill's
 * sails stay separate objects because they move. BuildStone collects the torch places that
 * BuildProps later fills. VillageGroundHeight gives the height for both the ground mesh and the
 * things placed on the hills.
 */
#include "scenes/Village.h"

#include <algorithm>
#include <cmath>

#include "fx/CloudDrift.h"
#include "fx/TorchFlicker.h"
#include "fx/WindRotate.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

using P = MeshBuilder;
using namespace palette;

constexpr float kMargin = 3;       // flat ground kept around the field
constexpr float kGroundEnd = 240;  // the ground reaches this far each way; fog hides its edge
constexpr float kCell = 5;

// A smooth pattern that stays within 0 to 1: 0.5, plus or minus at most 0.25 from each of the two
// terms. `phase` shifts it, so different seeds give different hills.
float Wave(float x, float z, float phase) {
  return 0.5f + 0.25f * std::sin(x * 0.045f + phase) * std::cos(z * 0.052f + phase * 1.3f) +
         0.25f * std::sin(x * 0.11f + z * 0.07f + phase * 2.1f) * std::sin(z * 0.09f - phase);
}

// Mixes a grid position and a seed into a repeatable number. The arithmetic is unsigned, so
// overflow wraps in a defined way and negative coordinates work too. Unlike draws from the random
// stream, the result does not depend on the order of calls.
std::uint32_t Hash(std::int32_t x, std::int32_t z, std::uint32_t seed) {
  auto h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}
// Takes the low 16 bits, so the result runs from 0 to 1 with both ends included.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

// `t` is not clamped here, so callers keep it within 0 to 1; the alpha of both colors is dropped
// for 1.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}
// A factor above 1 brightens, and a channel can then pass 1; alpha is kept.
Color Shade(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Flat-shaded triangles written straight into a mesh (the ground is too big
// a shape for the builder's primitives).
struct Triangles {
  // Build moves this mesh out, so call it once, after the last shape is added.
  Mesh mesh;
  // Each triangle gets three vertices of its own, all with the face's normal, which gives the flat
  // shading. A triangle with almost no area gets a straight-up normal instead of a division by
  // zero, and a normal pointing down is flipped.
  void Add(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Vector3 n = glm::cross(c - a, b - a);
    float len = glm::length(n);
    n = len > 1e-6f ? n / len : Vector3(0, 1, 0);
    if (n.y < 0) n = -n;
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    Vector4 col(color.r, color.g, color.b, 1);
    for (const Vector3& p : {a, b, c}) mesh.vertices.push_back({p, n, col});
    // Seen from above: the winding the renderer expects for an upward face.
    Vector3 up = glm::cross(b - a, c - a);
    // Callers may pass the corners in either order. For a (0,0,0), b (1,0,0), c (0,0,1) the cross
    // product is (0,-1,0), so b and c are swapped in the indices.
    if (up.y >= 0)
      mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    else
      mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1});
  }
  // A flat strip on the ground from a to b.
  void Strip(Vector2 a, Vector2 b, float width, float y, const Color& color) {
    Vector2 d = b - a;
    float len = glm::length(d);
    // Two points this close have no usable direction, and the division by `len` below would blow
    // up.
    if (len < 1e-3f) return;
    // Half the width, at right angles to the strip: from (0,0) to (0,4) with width 3.2 this is
    // (-1.6, 0), so the edges lie at x -1.6 and 1.6.
    Vector2 side = Vector2(-d.y, d.x) / len * (width * 0.5f);
    Vector3 p0(a.x + side.x, y, a.y + side.y), p1(a.x - side.x, y, a.y - side.y);
    Vector3 p2(b.x - side.x, y, b.y - side.y), p3(b.x + side.x, y, b.y + side.y);
    Add(p0, p1, p2, color);
    Add(p0, p2, p3, color);
  }
  // A rough round patch (dirt, snow melt) of `radius`.
  void Patch(Vector2 c, float radius, float y, const Color& color, std::uint32_t seed) {
    constexpr int kSides = 9;
    Vector3 centre(c.x, y, c.y);
    // The index wraps before it is hashed, so the rim's last point equals its first and the patch
    // closes. Its radius varies from 0.75 to 1.15 of the one asked for.
    auto rim = [&](int i) {
      float a = static_cast<float>(i % kSides) / kSides * 6.2832f;
      float r = radius * (0.75f + 0.4f * Unit(Hash(i % kSides, 3, seed)));
      return Vector3(c.x + std::cos(a) * r, y, c.y + std::sin(a) * r);
    };
    for (int i = 0; i < kSides; ++i) Add(centre, rim(i), rim(i + 1), color);
  }
  MeshPtr Build() {
    mesh.RecalculateBounds();
    return std::make_shared<const Mesh>(std::move(mesh));
  }
};

// The state shared by the building steps. `layout` is a reference, so it must outlive this object.
// `rng` is one stream for all steps: an added, removed or moved draw changes everything placed
// after it.
struct Dressing {
  const LevelLayout& layout;
  VillageField field;
  SeasonColors colors;
  std::uint32_t seed;
  RandomGenerator rng;
  float height(float x, float z) const { return VillageGroundHeight(x, z, field, seed); }
  // Strictly inside the field, with the field grown by `margin` on all sides; the scattering loops
  // use it to reject places.
  bool onField(float x, float z, float margin = 0) const {
    return std::abs(x) < field.halfWidth + margin && z > field.nearZ - margin && z < field.farZ + margin;
  }
};

// --- Sky and sun --------------------------------------------------------------

void BuildSky(const VillageLookSpec& look) {
  DayLight day = DayLightOf(look.timeOfDay, look.clouds);
  // Replaces the render settings as a whole, so anything set on them earlier is lost.
  RenderWorld::Get().settings() = day.settings;
  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles(day.sunEuler);
  auto* light = sun->AddComponent<Light>();
  light->color = day.sunColor;
  light->intensity = day.sunIntensity;
  if (look.clouds > 0) sun->AddComponent<CloudDrift>();
}

// --- Ground ---------------------------------------------------------------------

Color GroundColor(const Dressing& d, float x, float z, float y, int i, int j, int half) {
  const SeasonColors& c = d.colors;
  // A brightness between 0.94 and 1.04. `i * 2 + half` gives the two triangles of a cell different
  // inputs, so they differ in shade.
  float jitter = 0.94f + 0.1f * Unit(Hash(i * 2 + half, j, d.seed));
  // The height decides between hill and field colors. On a hill the darker grass grows with
  // height: at y 7, `high` is 0.5 and the mix 0.3.
  if (y > 0.05f) {
    float high = std::clamp(y / 14.0f, 0.0f, 1.0f);
    return Shade(Mix(c.hill, c.grassDark, high * 0.6f), jitter);
  }
  // Soft patches of the darker grass across the field.
  float patch = std::clamp((Wave(x * 1.7f, z * 1.7f, static_cast<float>(d.seed % 97)) - 0.45f) * 3.0f, 0.0f, 1.0f);
  return Shade(Mix(c.grass, c.grassDark, patch * 0.7f), jitter);
}

void AddGroundGrid(Dressing& d, Triangles& t) {
  // 480 / 5 = 96 cells across and 300 / 5 = 60 deep, so the grid covers x -240 to 240 and z -60 to
  // 240. A new cell size should divide both lengths, or the far edges fall short.
  const int nx = static_cast<int>(2 * kGroundEnd / kCell), nz = static_cast<int>((kGroundEnd + 60) / kCell);
  const float x0 = -kGroundEnd, z0 = -60;
  auto at = [&](int i, int j) {
    float x = x0 + static_cast<float>(i) * kCell, z = z0 + static_cast<float>(j) * kCell;
    float y = d.height(x, z);
    // Up to 0.4 up or down. The hash depends on the corner alone, so the cells that share a corner
    // move it alike and no cracks open; flat ground is left alone, so the paths stay above it.
    if (y > 0.05f) y += (Unit(Hash(i, j, d.seed + 11)) - 0.5f) * 0.8f;  // facets on the hills
    return Vector3(x, y, z);
  };
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      Vector3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), e = at(i, j + 1);
      // The middles of the two triangles, where their colors are sampled.
      Vector3 m1 = (a + b + c) / 3.0f, m2 = (a + c + e) / 3.0f;
      t.Add(a, b, c, GroundColor(d, m1.x, m1.z, m1.y, i, j, 0));
      t.Add(a, c, e, GroundColor(d, m2.x, m2.z, m2.y, i, j, 1));
    }
}

// The road from the courtyard gate to the far end, a lane to each house door,
// worn earth under each barricade and at each spawn.
void AddPaths(Dressing& d, Triangles& t) {
  const GateSpec& gate = d.layout.gate;
  const Color path = d.colors.path, dirt = d.colors.dirt;
  // Small separate heights keep overlapping layers from flickering: earth patches at 0.025, the
  // road at 0.03, lanes at 0.035, and the patch before each door at 0.037.
  const float road = 0.03f, lane = 0.035f, patch = 0.025f;
  Vector2 prev(0, gate.z);
  for (float z = gate.z + 4; z <= d.field.farZ + 12; z += 4) {
    // The road sways by at most 1.2 around x 0. The lanes below repeat this formula to find where
    // to meet it, so change both together.
    Vector2 next(std::sin(z * 0.07f) * 1.2f, z);
    t.Strip(prev, next, 3.2f, road, path);
    prev = next;
  }
  // Inside the courtyard, from the door to the princess's place.
  t.Strip({0, 0.5f}, {0, gate.z}, 2.6f, road, path);
  t.Patch({d.layout.princessPlace.x, d.layout.princessPlace.z}, 3.2f, patch, dirt, d.seed + 1);
  // Counts on through all three loops, so no two of their patches share a seed: with 3 houses and
  // 2 barricades the offsets are 20, 21, 22, then 43, 44, then 65 and up.
  std::uint32_t k = 0;
  for (const HouseSpec& h : d.layout.houses) {
    Quaternion turn = Quat::Euler(0, h.yaw, 0);
    // The lane starts 2.6 in front of the house's centre, runs straight out to 6, and then turns
    // along x to the road at that same z.
    Vector3 door = h.position + turn * Vector3(0, 0, 2.6f);
    Vector3 out = h.position + turn * Vector3(0, 0, 6.0f);
    t.Strip({door.x, door.z}, {out.x, out.z}, 1.8f, lane, path);
    float roadX = std::sin(out.z * 0.07f) * 1.2f;
    t.Strip({out.x, out.z}, {roadX, out.z}, 1.8f, lane, path);
    t.Patch({out.x, out.z}, 1.6f, lane + 0.002f, path, d.seed + 20 + k++);
  }
  for (const ObstacleSpec& b : d.layout.barricades)
    t.Patch({b.position.x, b.position.z}, std::max(2.0f, b.size.x * 0.6f), patch, dirt, d.seed + 40 + k++);
  for (const SpawnSpec& s : d.layout.spawns) t.Patch({s.x, s.z}, 2.8f, patch, dirt, d.seed + 60 + k++);
}

// Flowers and tufts over the open field: small, no shadows, in the ground's mesh.
void AddFieldDetail(Dressing& d, P& b) {
  const SeasonColors& c = d.colors;
  const float area = 2 * d.field.halfWidth * (d.field.farZ - d.field.nearZ);
  // `c.flowers` is a count for each 100 square units: a field 40 wide and 100 deep holds 40 times
  // that. It is an upper limit, since flowers that fall on the road are skipped, not drawn again.
  const int flowers = static_cast<int>(area / 100 * c.flowers);
  MeshPtr bloom = FlowerMesh();
  for (int i = 0; i < flowers; ++i) {
    float x = d.rng.Range(-d.field.halfWidth, d.field.halfWidth), z = d.rng.Range(d.layout.gate.z + 1, d.field.farZ);
    if (std::abs(x) < 2.5f) continue;  // not on the road
    b.AddMesh(*bloom, P::Place({x, 0, z}, Vector3(d.rng.Range(0.8f, 1.3f))), c.flower[i % 3]);
  }
  // Under snow only a few dry stalks show through.
  const Color tuft = c.snow ? Color{0.70f, 0.66f, 0.52f, 1} : Shade(c.grassDark, 0.85f);
  const int tufts = c.snow ? 50 : 260;
  for (int i = 0; i < tufts; ++i) {
    float x = d.rng.Range(-d.field.halfWidth - 8, d.field.halfWidth + 8), z = d.rng.Range(-4.0f, d.field.farZ + 10);
    if (std::abs(x) < 2.5f) continue;
    float s = d.rng.Range(0.5f, 1.0f);
    // Tufts reach beyond the field, where the ground may rise, so they ask for the height; the
    // flowers above stay on the field and use 0.
    b.AddCone(P::Place({x, d.height(x, z), z}, {0.5f * s, 0.45f * s, 0.5f * s}), tuft, 4);
  }
}

// The ground's triangles and the plants end up in one mesh and one object, so the shadow setting
// below holds for both.
void BuildGround(Dressing& d) {
  Triangles t;
  AddGroundGrid(d, t);
  AddPaths(d, t);
  P detail;
  detail.AddMesh(*t.Build(), Matrix4(1.0f));
  AddFieldDetail(d, detail);
  GameObject* ground = Place("GroundLook", detail.Build(),
                             RenderWorld::Get().PatternMaterial(kWhite, DetailPattern::Grass, 0.3f, 0.45f), Vec3::zero);
  auto* r = ground->GetComponent<MeshRenderer>();
  r->castShadows = false;
}

// --- Castle and courtyard wall -------------------------------------------------------

void AddTower(P& b, float x, float z, float height, const Color& roof, bool snow) {
  // Cylinders take half their height as the y scale, boxes the full height; so this one, centred
  // at half the height, stands on y 0.
  b.AddCylinder(P::Place({x, height * 0.5f, z}, {5.2f, height * 0.5f, 5.2f}), kStone, 12);
  b.AddCylinder(P::Place({x, height + 0.15f, z}, {5.8f, 0.15f, 5.8f}), kStoneDark, 12);
  for (int i = 0; i < 8; ++i) {
    // Eight blocks, 45 degrees apart on the tower's rim (radius 2.6), each turned by its own angle
    // to face outward.
    float a = static_cast<float>(i) / 8 * 6.2832f;
    b.AddBox(P::Place({x + std::cos(a) * 2.6f, height + 0.75f, z + std::sin(a) * 2.6f}, {0.9f, 0.9f, 0.9f},
                      Quat::Euler(0, -glm::degrees(a), 0)),
             kStone);
  }
  b.AddCone(P::Place({x, height + 0.3f, z}, {5.0f, 4.2f, 5.0f}), snow ? Mix(roof, kWhite, 0.75f) : roof, 12);
  b.AddCylinder(P::Place({x, height + 5.2f, z}, {0.08f, 1.0f, 0.08f}), kWood, 4);  // the flag's pole
  b.AddBox(P::Place({x + 0.65f, height + 5.7f, z}, {1.2f, 0.7f, 0.05f}), {0.85f, 0.2f, 0.2f, 1});
  // At 0.35, 0.55 and 0.75 of the height. Each box is 0.08 deep around 2.58, so it sticks out 0.02
  // from the wall's radius of 2.6 and stays visible.
  for (int k = 0; k < 3; ++k)  // arrow slits
    b.AddBox(P::Place({x, height * (0.35f + 0.2f * static_cast<float>(k)), z + 2.58f}, {0.25f, 0.9f, 0.08f}), {0.18f, 0.16f, 0.16f, 1});
}

void AddCastle(Dressing& d, P& b, std::vector<Vector3>& torches) {
  const CastleSpec& c = d.layout.castle;
  // The centre of the wall's depth: the front face lies at z 0 and the body goes back to -depth.
  const float h = c.height, back = -c.depth * 0.5f;
  b.AddBox(P::Place({0, h * 0.5f, back}, {c.length, h, c.depth}), kStone);
  b.AddBox(P::Place({0, 0.45f, back + 0.1f}, {c.length + 0.3f, 0.9f, c.depth + 0.4f}), kStoneDark);  // footing
  b.AddBox(P::Place({0, h - 0.15f, 0.12f}, {c.length, 0.3f, 0.25f}), kStoneDark);                      // ledge
  for (int i = 0; i < c.merlons; ++i) {
    // Spaced 4 apart and centred on x 0: five merlons fall at -8, -4, 0, 4 and 8, and the middle
    // one is left out. An even count has none at 0, so nothing is skipped.
    float x = 4.0f * (static_cast<float>(i) - static_cast<float>(c.merlons - 1) * 0.5f);
    if (std::abs(x) < 1) continue;  // the archer's gap
    b.AddBox(P::Place({x, h + 0.4f, 0.2f}, {1.4f, 0.8f, 0.6f}), kStone);
    // Every second merlon carries a torch on the wall below it; of five, those at x -4 and 4.
    if (i % 2 == 1) torches.push_back({x, h - 0.9f, 0.45f});
  }
  const float towerX = c.length * 0.5f + 1;
  AddTower(b, -towerX, back, c.towerHeight, kTowerRoof, d.colors.snow);
  AddTower(b, towerX, back, c.towerHeight, kTowerRoof, d.colors.snow);
}

void AddCourtyardWall(Dressing& d, P& b, std::vector<Vector3>& torches) {
  const GateSpec& g = d.layout.gate;
  // With a half width of 10 and a door half width of 2, `side` is 8, so each front piece is
  // centred at 6 and covers 2 to 10. The sign `s` mirrors everything for the other side.
  const float gap = g.doorHalfWidth, side = g.halfWidth - gap, high = g.height, endX = g.halfWidth + 0.3f;
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox(P::Place({s * (gap + side * 0.5f), high * 0.5f, g.z}, {side, high, 0.6f}), kStone);
    // The side walls run from the castle's front at z 0 to the gate, closing the courtyard.
    b.AddBox(P::Place({s * endX, high * 0.5f, g.z * 0.5f}, {0.6f, high, g.z}), kStone);
    b.AddBox(P::Place({s * (gap + side * 0.5f), high + 0.05f, g.z}, {side, 0.1f, 0.75f}), kStoneDark);
    // Low teeth along the top, clear of the zombies' heads.
    for (float x = gap + 1.4f; x < g.halfWidth - 0.3f; x += 1.6f)
      b.AddBox(P::Place({s * x, high + 0.25f, g.z}, {0.6f, 0.35f, 0.6f}), kStone);
    // The gate's posts, a torch on each.
    b.AddBox(P::Place({s * (gap + 0.4f), (high + 1.2f) * 0.5f, g.z}, {0.8f, high + 1.2f, 0.95f}), kStoneDark);
    b.AddBox(P::Place({s * (gap + 0.4f), high + 1.3f, g.z}, {1.0f, 0.2f, 1.1f}), kStone);
    torches.push_back({s * (gap + 0.4f), high + 1.45f, g.z});
  }
}

// The princess's place: a round stone step under a carpet with a gold rim.
void AddDais(Dressing& d, P& b) {
  const Vector3 at = d.layout.princessPlace;
  b.AddCylinder(P::Place(at + Vector3(0, 0.12f, 0), {2.6f, 0.12f, 2.6f}), kStoneDark, 14);
  b.AddCylinder(P::Place(at + Vector3(0, 0.255f, 0), {2.36f, 0.03f, 2.36f}), {0.92f, 0.78f, 0.35f, 1}, 14);
  // The carpet's top is at 0.30 and the gold disc's at 0.285; being 0.16 narrower across, the
  // carpet leaves a gold ring 0.08 wide.
  b.AddCylinder(P::Place(at + Vector3(0, 0.26f, 0), {2.2f, 0.04f, 2.2f}), kDais, 14);
}

void BuildStone(Dressing& d, std::vector<Vector3>& torches) {
  P b;
  AddCastle(d, b, torches);
  AddCourtyardWall(d, b, torches);
  AddDais(d, b);
  Place("CastleLook", b.Build(), RenderWorld::Get().PatternMaterial(kWhite, DetailPattern::Stone, 0.5f, 0.55f), Vec3::zero);
}

// --- Torches ---------------------------------------------------------------------------

void BuildTorches(const std::vector<Vector3>& at, float glow, P& props) {
  // Splits each torch in two: the handle and cup go into `props`, so this must run before that
  // mesh is built, while the flame becomes an object of its own that TorchFlicker holds. The
  // flames share one mesh and one material.
  GameObject* holder = GameObject::Create("Torches");
  auto* flicker = holder->AddComponent<TorchFlicker>();
  MeshPtr flame = P().AddSphere(P::Place({0, 0.1f, 0}, {0.3f, 0.26f, 0.3f}), {1.0f, 0.42f, 0.08f, 1}, 6, 3)
                      .AddCone(P::Place({0, 0.12f, 0}, {0.24f, 0.42f, 0.24f}), {1.0f, 0.62f, 0.14f, 1}, 5)
                      .AddSphere(P::Place({0, 0.16f, 0.0f}, {0.16f, 0.2f, 0.16f}), {1.0f, 0.93f, 0.6f, 1}, 5, 3)
                      .Build();
  auto mat = std::make_shared<Material>();
  mat->unlit = true;
  mat->emission = {0.1f * glow, 0.05f * glow, 0, 1};
  for (const Vector3& p : at) {
    // `p` is the top of the handle, which reaches 0.7 down from it.
    props.AddCylinder(P::Place(p - Vector3(0, 0.35f, 0), {0.12f, 0.35f, 0.12f}), kWood, 5);
    props.AddCylinder(P::Place(p + Vector3(0, 0.02f, 0), {0.22f, 0.06f, 0.22f}), kStoneDark, 6);
    GameObject* f = Place("Flame", flame, mat, p + Vector3(0, 0.06f, 0), 0, Vector3(1), holder->transform());
    f->GetComponent<MeshRenderer>()->castShadows = false;
    flicker->flames.emplace_back(f);
  }
}

// --- Props -------------------------------------------------------------------------------

void AddFence(P& b, Vector2 from, Vector2 to, float groundY) {
  Vector2 d = to - from;
  float len = glm::length(d);
  if (len < 0.5f) return;
  // Turns the local z axis along the fence, so the rails below can be boxes of length `len` in z.
  float yaw = glm::degrees(std::atan2(d.x, d.y));
  Quaternion turn = Quat::Euler(0, yaw, 0);
  const Color post = Shade(kWood, 0.85f);
  int posts = static_cast<int>(len / 2.6f);
  // Both ends get a post: a length of 15 gives 5 gaps and 6 posts, 3 apart. Below 2.6 `posts` is
  // 0, one post stands at the start, and the max prevents a division by zero.
  for (int i = 0; i <= posts; ++i) {
    Vector2 p = from + d * (static_cast<float>(i) / static_cast<float>(std::max(posts, 1)));
    b.AddBox(P::Place({p.x, groundY + 0.6f, p.y}, {0.18f, 1.2f, 0.18f}, turn), post);
  }
  Vector2 mid = (from + to) * 0.5f;
  for (float y : {0.45f, 0.9f}) b.AddBox(P::Place({mid.x, groundY + y, mid.y}, {0.08f, 0.12f, len}, turn), kWood);
}

void AddCart(P& b, Vector3 at, float yaw, const Color& load) {
  Quaternion turn = Quat::Euler(0, yaw, 0);
  // Sizes and places are in the cart's own frame; `q` tilts a single piece before the cart's yaw
  // is applied.
  auto put = [&](Vector3 local, Vector3 size, const Color& c, Quaternion q = Quat::identity) {
    b.AddBox(P::Place(at + turn * local, size, turn * q), c);
  };
  put({0, 0.8f, 0}, {1.4f, 0.12f, 2.4f}, kWood);
  put({0.7f, 1.05f, 0}, {0.08f, 0.4f, 2.4f}, Shade(kWood, 0.85f));
  put({-0.7f, 1.05f, 0}, {0.08f, 0.4f, 2.4f}, Shade(kWood, 0.85f));
  put({0, 1.05f, -1.2f}, {1.4f, 0.4f, 0.08f}, Shade(kWood, 0.85f));
  put({0.35f, 0.55f, 2.0f}, {0.08f, 0.08f, 1.8f}, kWood, Quat::Euler(-12, 0, 0));
  put({-0.35f, 0.55f, 2.0f}, {0.08f, 0.08f, 1.8f}, kWood, Quat::Euler(-12, 0, 0));
  put({0, 1.15f, 0.1f}, {1.1f, 0.5f, 1.8f}, load);
  // The wheels are flat cylinders tipped by 90 degrees so that their axis runs across the cart.
  for (float s : {-1.0f, 1.0f})
    b.AddCylinder(P::Place(at + turn * Vector3(s * 0.8f, 0.55f, 0.2f), {1.1f, 0.06f, 1.1f}, turn * Quat::Euler(0, 0, 90)),
                  Shade(kWood, 0.7f), 10);
}

void AddCrates(P& b, Vector3 at, float yaw, RandomGenerator& rng) {
  MeshPtr barrel = BarrelMesh();
  Quaternion turn = Quat::Euler(0, yaw, 0);
  b.AddMesh(*barrel, P::Place(at, Vector3(1), turn));
  b.AddMesh(*barrel, P::Place(at + turn * Vector3(0.85f, 0, 0.2f), Vector3(0.9f), turn));
  b.AddBox(P::Place(at + turn * Vector3(-0.9f, 0.35f, 0.1f), Vector3(0.7f), turn * Quat::Euler(0, rng.Range(-20.0f, 20.0f), 0)),
           Shade(kWood, 1.1f));
  // Sits on the lower crate: that one ends at 0.35 + 0.35 = 0.7, and this one starts at 0.95 -
  // 0.25 = 0.7.
  b.AddBox(P::Place(at + turn * Vector3(-0.9f, 0.95f, 0.1f), Vector3(0.5f), turn * Quat::Euler(0, rng.Range(-30.0f, 30.0f), 0)),
           Shade(kWood, 0.95f));
}

void AddHay(P& b, Vector3 at, float yaw, bool snow) {
  const Color hay = snow ? Color{0.92f, 0.92f, 0.9f, 1} : Color{0.86f, 0.74f, 0.38f, 1};
  // A roll lying on its side; its radius equals the height of its centre, so it just touches the
  // ground.
  b.AddCylinder(P::Place(at + Vector3(0, 0.55f, 0), {1.1f, 0.55f, 1.1f}, Quat::Euler(0, yaw, 90)), hay, 10);
}

void AddRock(P& b, Vector3 at, float size, RandomGenerator& rng, bool snow) {
  const Color rock = Mix(kStoneDark, {0.5f, 0.48f, 0.46f, 1}, rng.Value());
  // The centre is just 0.2 of the size above the ground, so the lower part is sunk and no gap
  // shows on a slope.
  b.AddSphere(P::Place(at + Vector3(0, size * 0.2f, 0), {size * rng.Range(1.0f, 1.6f), size * 0.8f, size},
                       Quat::Euler(rng.Range(-15.0f, 15.0f), rng.Range(0.0f, 360.0f), 0)),
              rock, 6, 3);
  if (snow)
    b.AddSphere(P::Place(at + Vector3(0, size * 0.5f, 0), {size * 0.9f, size * 0.35f, size * 0.8f}), kWhite, 6, 2);
}

MeshPtr SeasonPine(const SeasonColors& c) {
  P b;
  b.AddCylinder(P::Place({0, 0.5f, 0}, {0.4f, 0.5f, 0.4f}), kWood, 6);
  // Without snow the pines keep one fixed green in all seasons; the season's own leaf color is
  // used under snow alone.
  const Color leaf = c.snow ? c.leafDark : kLeafDark;
  b.AddCone(P::Place({0, 1, 0}, {2.6f, 2.2f, 2.6f}), leaf, 7);
  b.AddCone(P::Place({0, 2.2f, 0}, {2.0f, 2.0f, 2.0f}), Shade(leaf, 1.08f), 7);
  b.AddCone(P::Place({0, 3.3f, 0}, {1.4f, 1.8f, 1.4f}), Shade(leaf, 1.15f), 7);
  if (c.snow) b.AddCone(P::Place({0, 4.2f, 0}, {0.7f, 0.9f, 0.7f}), kWhite, 7);
  return b.Build();
}

MeshPtr SeasonOak(const SeasonColors& c, const Color& leaf) {
  P b;
  b.AddCylinder(P::Place({0, 0.8f, 0}, {0.5f, 0.8f, 0.5f}), kWood, 6);
  if (c.snow) {  // bare branches under snow
    b.AddCylinder(P::Place({0.4f, 2.0f, 0}, {0.18f, 0.8f, 0.18f}, Quat::Euler(0, 0, -30)), kWood, 5);
    b.AddCylinder(P::Place({-0.4f, 2.1f, 0.1f}, {0.16f, 0.8f, 0.16f}, Quat::Euler(10, 0, 35)), kWood, 5);
    b.AddSphere(P::Place({0, 2.9f, 0}, {1.6f, 0.5f, 1.6f}), kWhite, 7, 3);
    // Leaves before `leaf` is used, so under snow the two oaks AddTrees asks for are alike.
    return b.Build();
  }
  b.AddSphere(P::Place({0, 2.6f, 0}, {2.8f, 2.4f, 2.8f}), leaf, 8, 5);
  b.AddSphere(P::Place({0.7f, 3.3f, 0.3f}, {1.6f, 1.4f, 1.6f}), Shade(leaf, 1.1f), 7, 4);
  return b.Build();
}

void AddTrees(Dressing& d, P& b) {
  const MeshPtr pine = SeasonPine(d.colors);
  const MeshPtr oaks[] = {SeasonOak(d.colors, d.colors.leaf), SeasonOak(d.colors, d.colors.leafDark)};
  int placed = 0;
  // Rejected places cost a try, so the loop ends after 900 tries even when fewer than 190 trees
  // found room.
  for (int tries = 0; tries < 900 && placed < 190; ++tries) {
    float x = d.rng.Range(-170.0f, 170.0f), z = d.rng.Range(-30.0f, 230.0f);
    if (d.onField(x, z, 5)) continue;
    if (z < 4 && std::abs(x) < d.layout.castle.length * 0.5f + 8) continue;  // not in the castle
    float s = d.rng.Range(0.9f, 1.8f);
    // Every third tree is an oak, and the two oaks alternate: tree 0 takes the first, 3 the
    // second, 6 the first again.
    const MeshPtr& m = placed % 3 == 0 ? oaks[placed % 2] : pine;
    b.AddMesh(*m, P::Place({x, d.height(x, z) - 0.1f, z}, Vector3(s), Quat::Euler(0, d.rng.Range(0.0f, 360.0f), 0)));
    ++placed;
  }
}

void AddFarms(Dressing& d, P& b) {
  const Color roofs[] = {kRoofs[0], kRoofs[1], kRoofs[2], {0.40f, 0.56f, 0.36f, 1}};
  const Vector3 spots[] = {{-72, 0, 40}, {78, 0, 64}, {-95, 0, 120}, {60, 0, 135}, {-30, 0, 150}, {110, 0, 30}};
  for (int i = 0; i < 6; ++i) {
    Vector3 at = spots[i];
    // Sunk a little so that the floor's edge does not hover where the hill falls away.
    at.y = d.height(at.x, at.z) - 0.2f;
    Color roof = d.colors.snow ? Mix(roofs[i % 4], kWhite, 0.8f) : roofs[i % 4];
    b.AddMesh(*HouseMesh(roof), P::Place(at, Vector3(1.2f), Quat::Euler(0, d.rng.Range(0.0f, 360.0f), 0)));
  }
  // A windmill on a hill to the left.
  Vector3 mill(-64, 0, 105);
  mill.y = d.height(mill.x, mill.z) - 0.2f;
  b.AddCylinder(P::Place(mill + Vector3(0, 4, 0), {3.6f, 4, 3.6f}), kWall, 8);
  b.AddCone(P::Place(mill + Vector3(0, 8, 0), {4.4f, 2.6f, 4.4f}), kRoofs[0], 8);
  // Its sails turn in the wind.
  P sails;
  // The shift on the right acts before the scaling and the turn: it moves the box's lower end to
  // the hub, so each blade reaches 7.5 outward from the centre, not half that to both sides.
  for (int k = 0; k < 4; ++k)
    sails.AddBox(P::Place(Vec3::zero, {0.9f, 7.5f, 0.1f}, Quat::Euler(0, 0, 90.0f * static_cast<float>(k))) *
                     glm::translate(Matrix4(1.0f), Vector3(0, 0.5f, 0)),
                 kWood);
  sails.AddBox(P::Place({0, 0, 0.1f}, {0.6f, 0.6f, 0.4f}), kStoneDark);
  // An object of its own, since it turns; at z -2.1 it clears the mill's wall, whose radius is
  // 1.8.
  GameObject* hub = Place("Sails", sails.Build(), RenderWorld::Get().SolidMaterial(kWhite), mill + Vector3(0, 8, -2.1f));
  hub->AddComponent<WindRotate>()->speed = 25;
}

void BuildProps(Dressing& d, const std::vector<Vector3>& torchSpots, float glow) {
  P b;
  const float w = d.field.halfWidth + 0.5f;
  for (float s : {-1.0f, 1.0f}) {
    // Pieces of 15, the last one cut at the field's end: with farZ at 100 it runs from 90 to 100.
    // A rest shorter than 0.5 is dropped by AddFence.
    for (float z = 0; z < d.field.farZ; z += 15) AddFence(b, {s * w, z}, {s * w, std::min(z + 15, d.field.farZ)}, 0);
    // Leaves x -4 to 4 open for the road, which with its sway and half width reaches 1.2 + 1.6 =
    // 2.8.
    AddFence(b, {s * 4.0f, d.field.farZ + 1}, {s * w, d.field.farZ + 1}, 0);
  }
  // Stores in the courtyard's corners, carts and hay outside the fences.
  const float cx = d.layout.gate.halfWidth - 2.5f;
  AddCrates(b, {-cx, 0, 1.4f}, 10, d.rng);
  AddCrates(b, {cx, 0, 1.4f}, -170, d.rng);
  AddCart(b, {-w - 5, 0, 22}, 20, d.colors.snow ? kWhite : Color{0.86f, 0.74f, 0.38f, 1});
  AddCart(b, {w + 6, 0, 48}, -150, {0.55f, 0.38f, 0.24f, 1});
  AddCart(b, {-14, 0, d.field.farZ + 6}, 80, {0.7f, 0.45f, 0.3f, 1});
  for (int i = 0; i < 8; ++i) {
    float s = i % 2 ? 1.0f : -1.0f;
    AddHay(b, {s * (w + d.rng.Range(3.0f, 14.0f)), 0, d.rng.Range(5.0f, 85.0f)}, d.rng.Range(0.0f, 180.0f), d.colors.snow);
  }
  AddCrates(b, {-w - 3, 0, 60}, 90, d.rng);
  AddCrates(b, {w + 3, 0, 12}, -90, d.rng);
  // Seventy tries, not seventy rocks: those landing on or near the field are skipped.
  for (int i = 0; i < 70; ++i) {
    float x = d.rng.Range(-150.0f, 150.0f), z = d.rng.Range(-10.0f, 220.0f);
    if (d.onField(x, z, 2)) continue;
    AddRock(b, {x, d.height(x, z), z}, d.rng.Range(0.5f, 1.8f), d.rng, d.colors.snow);
  }
  AddTrees(d, b);
  AddFarms(d, b);
  // Must come before the Build below, because it still adds the torch handles to `b`.
  BuildTorches(torchSpots, glow, b);
  Place("PropsLook", b.Build(), RenderWorld::Get().SolidMaterial(kWhite), Vec3::zero);
}

}  // namespace

float VillageGroundHeight(float x, float z, const VillageField& field, std::uint32_t seed) {
  // The three distances outside the flat area, each 0 within its limit: beyond the sides and the
  // far end by more than kMargin, or more than 30 behind nearZ.
  const float dx = std::max(std::abs(x) - field.halfWidth - kMargin, 0.0f);
  const float dz = std::max(z - field.farZ - kMargin, 0.0f);
  const float behind = std::max(field.nearZ - 30 - z, 0.0f);
  const float d = std::sqrt(dx * dx + dz * dz + behind * behind);
  if (d <= 0) return 0;
  // Starts at 0 on the border, so the hills begin without a step, and nears 1 far away: at
  // distance 24 it is about 0.63, and with Wave at 0.5 the ground is 0.63 * 8, about 5 high.
  const float rise = 1.0f - std::exp(-d / 24.0f);
  return rise * (2.5f + 11.0f * Wave(x, z, static_cast<float>(seed % 89) * 0.37f));
}

// Keep BuildStone ahead of BuildProps: it fills `torches`, and an empty list would leave the
// village without flames. The ground also draws from the shared random stream before the props, so
// swapping those steps would move the trees and rocks.
void BuildVillage(const LevelLayout& layout, const VillageField& field) {
  Dressing d{layout, field, ColorsOf(layout.look.season), layout.look.propSeed, RandomGenerator(layout.look.propSeed + 17)};
  BuildSky(layout.look);
  BuildGround(d);
  std::vector<Vector3> torches;
  BuildStone(d, torches);
  BuildProps(d, torches, DayLightOf(layout.look.timeOfDay, 0).torchGlow);
}

}  // namespace wb
