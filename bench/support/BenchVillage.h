#pragma once
// Scenes shared by several benchmark programs.

namespace wb {

class Engine;

namespace bench {

// A 120 x 120 walkable ground with 40 obstacles (boxes of 3-8 units, some
// turned, every fifth a round well) on a jittered 8 x 5 grid.
void BuildNavVillage(Engine& engine);

}  // namespace bench
}  // namespace wb
