#pragma once
// How a surface looks. Shared by the renderers that use it (they draw together
// when they also share a mesh); changing a field changes all of them.
#include <memory>

#include "platform/Math.h"

namespace wb {

struct Material {
  Color color{1, 1, 1, 1};
  float opacity = 1;               // below 1: drawn blended, after the solid objects
  Color emission{0, 0, 0, 1};      // added light, rgb
  bool unlit = false;              // colour as is: no sun, no shadow, no fog
  bool receiveShadows = true;

  bool transparent() const { return opacity < 0.999f || color.a < 0.999f; }
  static std::shared_ptr<Material> Create(const Color& color, float opacity = 1) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->opacity = opacity;
    return m;
  }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace wb
