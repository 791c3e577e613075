#pragma once
// What an arrow strikes, for its spark and its sound. Colliders that are not
// flesh or a wooden barrier say what they are with this component; one
// without it counts as ground.
#include <cstdint>

#include "platform/Component.h"

namespace wb {

enum class Surface : std::uint8_t { Flesh, Wood, Ground, Stone };
inline constexpr int kSurfaceCount = 4;

// "flesh", "wood", "ground", "stone" (logs and test names).
const char* SurfaceName(Surface s);

class HitSurface : public Component {
 public:
  Surface kind = Surface::Ground;
};

}  // namespace wb
