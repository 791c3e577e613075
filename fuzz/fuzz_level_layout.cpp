// The level layout reader (assets/levels/level_N.json): any file reads
// without a crash, and a layout it accepts stays inside its stated ranges.
#include <cmath>

#include "fuzz/FuzzFiles.h"
#include "scenes/LevelLayout.h"

using namespace wb;

namespace {

// NaN fails both comparisons, so this rejects it along with values out of range.
bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool Near(const Vector3& p) {
  const float far = LevelLayout::kMaxCoordinate;
  return Within(p.x, -far, far) && Within(p.y, -far, far) && Within(p.z, -far, far);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // libFuzzer calls the initialiser once before the first input, so the log is quiet for the whole
  // run.
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LevelLayout l;
  // Refusing the file is a valid outcome; the ranges below are promised only for a layout that was
  // accepted.
  if (!LoadLevelLayout(fuzz::AsFile("level.json", data, size), l)) return 0;
  FUZZ_CHECK(l.zombieAmount >= 1 && l.zombieAmount <= LevelLayout::kMaxZombies);
  // Each rate is held to 10..3600 on its own; which of the two is larger is not checked.
  FUZZ_CHECK(Within(l.zombieSpawnRate, 10, 3600) && Within(l.minSpawnRate, 10, 3600));
  FUZZ_CHECK(l.zombieToDoor >= 0 && l.zombieToDoor <= 100 && l.stars >= 1 && l.stars <= 5);
  FUZZ_CHECK(Within(l.mainDoorHealth, 1, LevelLayout::kMaxHealth));
  FUZZ_CHECK(l.mainDoorSlots >= 1 && l.mainDoorSlots <= LevelLayout::kMaxSlots);
  FUZZ_CHECK(l.people.peasants >= 0 && l.people.peasants <= LevelLayout::kMaxPeasants);
  FUZZ_CHECK(Near(l.princessPlace) && Near(l.people.fieldCentre));
  // Only upper limits here: a layout with no spawns, barricades or houses passes.
  FUZZ_CHECK(l.spawns.size() <= LevelLayout::kMaxSpawns && l.barricades.size() <= LevelLayout::kMaxBarricades &&
             l.houses.size() <= LevelLayout::kMaxHouses);
  // A spawn is checked by x and z alone, so y is filled with 0, which is within the limits.
  for (const SpawnSpec& s : l.spawns) FUZZ_CHECK(Near({s.x, 0, s.z}) && Within(s.yaw, -360, 360));
  for (const ObstacleSpec& o : l.barricades) {
    // A listed barricade needs at least 1 health, while a house's barricade value, checked below,
    // may be 0.
    FUZZ_CHECK(Near(o.position) && Within(o.health, 1, LevelLayout::kMaxHealth));
    FUZZ_CHECK(o.slots >= 1 && o.slots <= LevelLayout::kMaxSlots);
    FUZZ_CHECK(Within(o.size.x, 0.1f, 50) && Within(o.size.y, 0.1f, 50) && Within(o.size.z, 0.1f, 50));
  }
  for (const HouseSpec& h : l.houses)
    FUZZ_CHECK(Near(h.position) && Within(h.door, 1, LevelLayout::kMaxHealth) &&
               Within(h.barricade, 0, LevelLayout::kMaxHealth));
  return 0;
}
