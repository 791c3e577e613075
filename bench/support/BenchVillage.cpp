/*
 * Builds a navigation scene of one flat walkable floor and a grid of obstacles. Each random number
 * comes from the engine's own generator, so the layout depends on that generator's state and on
 * how many draws each house takes.
 */
#include "bench/support/BenchVillage.h"

#include "platform/Engine.h"
#include "platform/navigation/NavObstacle.h"
#include "platform/navigation/NavWalkable.h"

namespace wb::bench {

void BuildNavVillage(Engine& engine) {
  GameObject* ground = engine.CreateObject("ground");
  auto* floor = ground->AddComponent<NavWalkable>();
  floor->shape = NavWalkable::Shape::Plane;
  floor->size = Vector3(120, 0, 120);
  RandomGenerator& rng = engine.random();
  for (int i = 0; i < 40; ++i) {
    // Columns are 14 apart and rows 22: i = 10 is column 2, row 1, so x = -21 and z = -22 before
    // the jitter.
    const float x = -49 + (i % 8) * 14 + rng.Range(-2.0f, 2.0f);
    const float z = -44 + (i / 8) * 22 + rng.Range(-3.0f, 3.0f);
    GameObject* go = engine.CreateObject("house");
    go->transform()->SetPosition(Vector3(x, 1.5f, z));
    go->transform()->SetEulerAngles(Vector3(0, i % 3 == 0 ? rng.Range(0.0f, 90.0f) : 0.0f, 0));
    auto* o = go->AddComponent<NavObstacle>();
    if (i % 5 == 4) {
      o->shape = NavObstacle::Shape::Cylinder;
      o->radius = rng.Range(1.0f, 2.0f);
      o->height = 3;
    } else {
      o->size = Vector3(rng.Range(3.0f, 8.0f), 3, rng.Range(3.0f, 8.0f));
    }
  }
}

}  // namespace wb::bench
