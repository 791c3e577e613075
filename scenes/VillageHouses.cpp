/*
 * Builds the coloured meshes of a level's houses and bakes them into one. Dress picks a shape and
 * colours for a house, takes the mesh from a cache that MeshFor fills on first use, and adds it to
 * the merged builder at the house's place in the world. Build then places the result, so it must
 * come after the last Dress, and a house moved after its Dress leaves its look behind. The shape
 * functions work in the house's own space, with the ground at y 0 and the door towards +z.
 */
#include "scenes/VillageHouses.h"

#include "platform/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "scenes/Palette.h"
#include "scenes/SceneParts.h"

namespace wb {

namespace {

using P = MeshBuilder;
using namespace palette;

// Dress picks from these two tables with a plain % 4 and % 5, so a colour added here is reached
// only once those numbers change too.
constexpr Color kWalls[4] = {{0.97f, 0.92f, 0.82f, 1}, {0.96f, 0.84f, 0.80f, 1}, {0.98f, 0.94f, 0.70f, 1}, {0.90f, 0.92f, 0.94f, 1}};
constexpr Color kHouseRoofs[5] = {{0.78f, 0.30f, 0.22f, 1}, {0.30f, 0.46f, 0.72f, 1}, {0.70f, 0.46f, 0.26f, 1},
                                  {0.36f, 0.56f, 0.34f, 1}, {0.46f, 0.44f, 0.52f, 1}};
constexpr Color kTimber{0.36f, 0.24f, 0.14f, 1};
constexpr Color kDoorway{0.16f, 0.11f, 0.08f, 1};
constexpr float kFront = 2.0f;  // the door's face, local +z

Color Tinted(const Color& c, const Color& t) { return {c.r * t.r, c.g * t.g, c.b * t.b, 1}; }
// Snow keeps a fifth of the roof's colour and adds four fifths of a bluish white, so snowy roofs
// still differ a little: a red of 0.78 becomes 0.156 + 0.76 = 0.916.
Color Snowy(const Color& roof, bool snow) {
  if (!snow) return roof;
  return {roof.r * 0.2f + 0.8f * 0.95f, roof.g * 0.2f + 0.8f * 0.96f, roof.b * 0.2f + 0.8f * 0.99f, 1};
}

// The door's opening, its frame and the windows of the front at height y.
void Front(P& b, float windowY, float windowX) {
  b.AddBox(P::Place({0, 1.15f, kFront + 0.01f}, {1.3f, 2.3f, 0.04f}), kDoorway);
  b.AddBox(P::Place({0, 2.36f, kFront + 0.04f}, {1.6f, 0.16f, 0.1f}), kTimber);
  for (float s : {-1.0f, 1.0f}) {
    b.AddBox(P::Place({s * 0.72f, 1.15f, kFront + 0.04f}, {0.14f, 2.3f, 0.1f}), kTimber);
    // The glass ends at z 2.06 and the bars across it at 2.09; faces sharing one plane would
    // flicker.
    b.AddBox(P::Place({s * windowX, windowY, kFront + 0.03f}, {0.8f, 0.8f, 0.06f}), kWindow);
    b.AddBox(P::Place({s * windowX, windowY, kFront + 0.06f}, {0.9f, 0.1f, 0.06f}), kTimber);
    b.AddBox(P::Place({s * windowX, windowY, kFront + 0.06f}, {0.1f, 0.9f, 0.06f}), kTimber);
    b.AddBox(P::Place({s * windowX, windowY - 0.48f, kFront + 0.1f}, {1.0f, 0.12f, 0.2f}), kTimber);  // sill
  }
  b.AddBox(P::Place({0, 0.08f, kFront + 0.35f}, {1.6f, 0.16f, 0.7f}), kStoneDark);  // step
}

void Side(P& b, float y) {
  for (float s : {-1.0f, 1.0f}) b.AddBox(P::Place({s * 2.51f, y, 0}, {0.06f, 0.8f, 0.8f}), kWindow);
  for (float s : {-1.0f, 1.0f}) b.AddBox(P::Place({s * 2.53f, y, 0}, {0.06f, 0.1f, 0.9f}), kTimber);
}

void Cottage(P& b, const Color& wall, const Color& roof) {
  b.AddBox(P::Place({0, 1.6f, 0}, {5, 3.2f, 4}), wall);
  for (float x : {-2.45f, 2.45f})
    for (float z : {-1.95f, 1.95f}) b.AddBox(P::Place({x, 1.6f, z}, {0.2f, 3.2f, 0.2f}), kTimber);
  b.AddBox(P::Place({0, 3.1f, 0}, {5.1f, 0.2f, 4.1f}), kTimber);
  b.AddBox(P::Place({0, 0.2f, 0}, {5.15f, 0.4f, 4.15f}), kStoneDark);
  // Centred at 4.1 and 1.8 high, the roof starts at 3.2, the top of the walls. The quarter turn
  // swaps its ground sizes: 5.8 lies along the 5 m width and 4.9 along the 4 m depth.
  b.AddWedgeRoof(P::Place({0, 4.1f, 0}, {4.9f, 1.8f, 5.8f}, Quat::Euler(0, 90, 0)), roof);
  b.AddBox(P::Place({1.4f, 4.5f, -0.8f}, {0.6f, 1.6f, 0.6f}), kStoneDark);
  Front(b, 1.9f, 1.75f);
  Side(b, 1.9f);
}

// The upper storey juts out 0.1 on each side of the stone one, and the timber band covers the
// joint at y 2.
void TwoStorey(P& b, const Color& wall, const Color& roof) {
  b.AddBox(P::Place({0, 1.0f, 0}, {5, 2.0f, 4}), kStone);
  b.AddBox(P::Place({0, 3.0f, 0}, {5.2f, 2.0f, 4.2f}), wall);
  b.AddBox(P::Place({0, 2.05f, 0}, {5.3f, 0.2f, 4.3f}), kTimber);
  for (float x : {-1.3f, 0.0f, 1.3f}) b.AddBox(P::Place({x, 3.0f, 2.11f}, {0.16f, 2.0f, 0.04f}), kTimber);
  b.AddWedgeRoof(P::Place({0, 5.0f, 0}, {5.8f, 2.2f, 4.9f}), roof);
  b.AddBox(P::Place({-1.5f, 5.4f, 0.6f}, {0.55f, 1.8f, 0.55f}), kStoneDark);
  Front(b, 3.0f, 1.9f);
  Side(b, 3.0f);
}

// The roof's turn stands to the right of its placement, so it acts first and the uneven scale
// stretches a base already square to the walls. The other way round the base would be a rhombus
// set askew.
void StoneCottage(P& b, const Color& wall, const Color& roof) {
  b.AddBox(P::Place({0, 1.4f, 0}, {5, 2.8f, 4}), Tinted(kStone, wall));
  for (float x : {-2.4f, 2.4f})
    for (float z : {-1.9f, 1.9f}) b.AddBox(P::Place({x, 1.4f, z}, {0.35f, 2.8f, 0.35f}), kStoneDark);
  // A hipped roof: a four-sided cone turned square to the walls.
  b.AddCone(P::Place({0, 2.8f, 0}, {7.8f, 2.4f, 6.4f}) * glm::mat4_cast(Quat::Euler(0, 45, 0)), roof, 4);
  b.AddBox(P::Place({0.9f, 4.2f, 0.3f}, {0.55f, 1.4f, 0.55f}), kStoneDark);
  Front(b, 1.7f, 1.7f);
  Side(b, 1.7f);
}

// The tower takes a back corner, away from the door, and the main roof shifts 0.3 towards -x to
// make room for it.
void TowerHouse(P& b, const Color& wall, const Color& roof) {
  b.AddBox(P::Place({0, 1.5f, 0}, {5, 3.0f, 4}), wall);
  b.AddBox(P::Place({0, 0.2f, 0}, {5.15f, 0.4f, 4.15f}), kStoneDark);
  b.AddWedgeRoof(P::Place({-0.3f, 3.8f, 0}, {4.2f, 1.6f, 5.0f}, Quat::Euler(0, 90, 0)), roof);
  b.AddCylinder(P::Place({1.9f, 2.4f, -1.4f}, {1.8f, 2.4f, 1.8f}), kStone, 8);
  b.AddCone(P::Place({1.9f, 4.8f, -1.4f}, {2.3f, 2.2f, 2.3f}), roof, 8);
  Front(b, 1.8f, 1.7f);
  Side(b, 1.8f);
}

}  // namespace

MeshPtr VillageHouses::MeshFor(int shape, int wall, int roof) {
  // The lookup adds an empty entry for a new key, and the reference lets the built mesh fill it
  // below. The season needs no place in the key because one VillageHouses keeps the same colours
  // throughout.
  MeshPtr& m = meshes_[{shape, wall, roof}];
  if (m) return m;
  P b;
  const Color w = kWalls[wall], r = Snowy(Tinted(kHouseRoofs[roof], colors_.roofTint), colors_.snow);
  switch (shape) {
    case 0: Cottage(b, w, r); break;
    case 1: TwoStorey(b, w, r); break;
    case 2: StoneCottage(b, w, r); break;
    default: TowerHouse(b, w, r); break;
  }
  m = b.Build();
  return m;
}

void VillageHouses::Dress(GameObject* house, int index, std::uint32_t seed) {
  if (!house) return;
  const auto i = static_cast<std::uint32_t>(index) + seed;
  // The collider boxes keep their place; the look takes over from their plain boxes.
  for (const char* part : {"Walls", "Roof"})
    if (Transform* t = house->transform()->Find(part))
      if (auto* r = t->gameObject()->GetComponent<MeshRenderer>()) r->SetEnabled(false);
  RenderWorld& world = RenderWorld::Get();
  // With index 2 and seed 1, i is 3: shape 3, wall (9 + 1) % 4 = 2 and roof (6 + 1) % 5 = 2. The
  // sums are unsigned, so they wrap instead of going negative and the picks stay inside the
  // tables.
  const MeshPtr mesh = MeshFor(static_cast<int>(i % kShapes), static_cast<int>((i * 3 + 1) % 4), static_cast<int>((i * 2 + seed) % 5));
  merged_.AddMesh(*mesh, house->transform()->localToWorldMatrix());
  any_ = true;
  const MaterialPtr& planks = world.PatternMaterial(kWood, DetailPattern::Planks, 0.6f, 0.6f);
  // The leaf swings, so it keeps its own renderer and only changes material; a house without this
  // child is passed over.
  if (Transform* leaf = house->transform()->Find("DoorFrame/DoorHinge/Leaf"))
    if (auto* r = leaf->gameObject()->GetComponent<MeshRenderer>()) r->material = planks;
  if (Transform* planksAcross = house->transform()->Find("Planks"))
    if (auto* r = planksAcross->gameObject()->GetComponent<MeshRenderer>()) r->material = planks;
}

void VillageHouses::Build() {
  if (!any_) return;
  // The vertices are already in world space, hence the zero position. The white material leaves
  // the colours given to each part as they are.
  Place("HousesLook", merged_.Build(), RenderWorld::Get().PatternMaterial(kWhite, DetailPattern::Plaster, 0.5f, 0.35f), Vec3::zero);
  // Starting afresh keeps houses already placed out of a later batch; the cached meshes stay for
  // reuse.
  merged_ = MeshBuilder();
  any_ = false;
}

}  // namespace wb
