/*
 * Gives each surface a fixed name, and a question mark for values outside the enum.
 */
#include "fx/HitSurface.h"

namespace wb {

const char* SurfaceName(Surface s) {
  switch (s) {
    case Surface::Flesh: return "flesh";
    case Surface::Wood: return "wood";
    case Surface::Ground: return "ground";
    case Surface::Stone: return "stone";
  }
  return "?";
}

}  // namespace wb
