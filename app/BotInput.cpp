/*
 * Maps a wanted stick value past the axis's dead zone before injecting it; an axis missing from
 * the table counts as having dead zone 0.
 */
#include "app/BotInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputSystem.h"

namespace wb {

void InjectStickAxis(InputSystem& input, const char* name, float effective) {
  float dead = 0;
  for (const AxisConfig& a : input.config().axes)
    if (a.name == name) dead = a.dead;
  const float mag = std::min(1.0f, std::abs(effective));
  // With a dead zone of 0.2, an effective 0.5 is sent as 0.2 + 0.8 * 0.5 = 0.6.
  const float v = mag < 1e-4f ? 0.0f : dead + (1 - dead) * mag;
  input.InjectAxis(name, effective < 0 ? -v : v);
}

}  // namespace wb
