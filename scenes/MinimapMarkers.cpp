/*
 * Turns a marker shape into a small flat mesh and works out the colour of the map's ground.
 * Outline lists a shape's rim points in order, and ShapeMesh joins them to a centre vertex as
 * triangles. GroundOf stands apart: it picks a colour by season, then dims it by time of day.
 * Nothing is cached, so each ShapeMesh call makes a new mesh.
 */
#include "scenes/MinimapMarkers.h"

#include <cmath>
#include <vector>

namespace wb::minimap {

namespace {

std::vector<Vector2> Outline(Shape shape) {
  std::vector<Vector2> out;
  const float pi = 3.14159265f;
  switch (shape) {
    case Shape::Arrowhead:  // points the way the zombie walks
      out = {{0, 1}, {0.8f, -0.75f}, {0, -0.35f}, {-0.8f, -0.75f}};
      break;
    case Shape::Circle:
      for (int i = 0; i < 20; ++i) out.push_back({std::sin(2 * pi * i / 20), std::cos(2 * pi * i / 20)});
      break;
    case Shape::Star:
      for (int i = 0; i < 10; ++i) {
        // Even steps are tips at radius 1 and odd ones notches at 0.42, 36 degrees apart, which
        // gives five tips.
        const float r = i % 2 == 0 ? 1.0f : 0.42f;
        out.push_back({r * std::sin(pi * i / 5), r * std::cos(pi * i / 5)});
      }
      break;
    case Shape::Diamond:
      out = {{0, 1}, {0.7f, 0}, {0, -1}, {-0.7f, 0}};
      break;
  }
  return out;
}

}  // namespace

MeshPtr ShapeMesh(Shape shape) {
  auto mesh = std::make_shared<Mesh>();
  const std::vector<Vector2> outline = Outline(shape);
  const auto n = static_cast<std::uint32_t>(outline.size());
  mesh->vertices.push_back({{0, 0, 0}, {0, 1, 0}, Vector4(1)});
  for (const Vector2& p : outline) mesh->vertices.push_back({{p.x, 0, p.y}, {0, 1, 0}, Vector4(1)});
  // A fan from the centre (every outline here is star-shaped about it), both faces.
  for (std::uint32_t i = 0; i < n; ++i) {
    // The modulo closes the ring: with the diamond's four points, i = 3 joins vertex 4 back to
    // vertex 1.
    const std::uint32_t a = 1 + i, b = 1 + (i + 1) % n;
    mesh->indices.insert(mesh->indices.end(), {0, a, b, 0, b, a});
  }
  mesh->RecalculateBounds();
  return mesh;
}

Color GroundOf(Season season, TimeOfDay time) {
  Color c = kGround;
  switch (season) {
    case Season::Spring: c = {0.22f, 0.35f, 0.19f, 1}; break;
    case Season::Summer: c = kGround; break;
    case Season::Autumn: c = {0.36f, 0.27f, 0.15f, 1}; break;
    case Season::Winter: c = {0.44f, 0.48f, 0.57f, 1}; break;
  }
  float light = 1;
  switch (time) {
    case TimeOfDay::Morning:
    case TimeOfDay::Day: break;
    case TimeOfDay::Dusk: light = 0.8f; break;
    case TimeOfDay::Night: light = 0.55f; break;
  }
  // Alpha stays out of the dimming: winter at night comes to {0.242, 0.264, 0.3135, 1}.
  return {c.r * light, c.g * light, c.b * light, 1};
}

}  // namespace wb::minimap
