#pragma once
// Grey surface pictures drawn by code, seamless so they repeat over a whole
// field or wall: mid-grey (128) leaves a colour as it is, lighter and darker
// texels lift or shade it. Laid on through Material::detail.
#include <cstdint>
#include <memory>

#include "platform/Image.h"

namespace wb {

enum class DetailPattern {
  Grass,     // fine blades and soft patches
  Stone,     // courses of blocks with mortar joints
  Planks,    // boards with grain, joints across
  Plaster,   // a soft mottle
  Shingles,  // rows of roof tiles
};

// A `size` x `size` picture (size a power of two, 16..1024; others are
// rounded to one), the same for the same pattern and seed.
std::shared_ptr<const Image> MakeDetailTexture(DetailPattern pattern, int size = 256, std::uint32_t seed = 1);

}  // namespace wb
