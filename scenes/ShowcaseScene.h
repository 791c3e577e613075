#pragma once

namespace wb {

// A small village seen from the castle wall: houses, trees, about 150
// villagers and 500 props, fireworks and smoke, world labels; the scene that
// shows (and measures) the renderer.
void BuildShowcaseScene();

}  // namespace wb
