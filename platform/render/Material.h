#pragma once
// How a surface looks. Shared by the renderers that use it (they draw together
// when they also share a mesh); changing a field changes all of them.
#include <memory>

#include "platform/Image.h"
#include "platform/Math.h"

namespace wb {

struct Material {
  Color color{1, 1, 1, 1};
  float opacity = 1;               // below 1: drawn blended, after the solid objects
  Color emission{0, 0, 0, 1};      // added light, rgb
  bool unlit = false;              // colour as is: no sun, no shadow, no fog
  bool receiveShadows = true;
  // A grey picture laid over the surface in world space (projected along the
  // face's main axis), so large faces need no texture coordinates; its value
  // around mid-grey darkens or lightens the colour. Repeats every 1/detailScale m.
  std::shared_ptr<const Image> detail;
  float detailScale = 0.25f;
  float detailStrength = 0.5f;  // 0: flat colour, 1: the picture's full range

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
