#pragma once
// What the minimap draws for each kind of character: a flat shape seen from
// above and a colour, so that the kinds differ by shape first and their
// colours stay apart for players with any of the common colour-vision
// deficiencies (the palette is checked against simulated protan, deutan and
// tritan sight, and against the map's grass).
#include "platform/Math.h"
#include "platform/render/Mesh.h"
#include "scenes/VillageLook.h"

namespace wb::minimap {

enum class Shape { Arrowhead, Circle, Star, Diamond };

// Points of the outline, radius 1 around the centre in the XZ plane (+Z ahead).
MeshPtr ShapeMesh(Shape shape);

// Colours in sRGB. Zombies vermilion, villagers sky blue, maids yellow, the
// princess white; the ground dark green.
constexpr Color kZombie{0.84f, 0.37f, 0.0f, 1}, kVillager{0.34f, 0.71f, 0.91f, 1}, kMaid{0.95f, 0.85f, 0.1f, 1},
    kPrincess{1, 1, 1, 1}, kGround{0.2f, 0.32f, 0.18f, 1};

// The map's ground in the level's season and light: green in spring and
// summer, brown in autumn, snow blue in winter, darker at dusk and at night.
// Every one keeps the markers apart from it in every sight above; snow stays
// a shaded blue, since a white field would swallow the princess's white.
Color GroundOf(Season season, TimeOfDay time);

}  // namespace wb::minimap
