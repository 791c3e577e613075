/*
 * Turns a wanted axis reading into the raw value to inject, and steps the trigger through
 * settling, holding and release, one call per frame on counters the caller keeps.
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
  // With a dead zone of 0.2, a wanted 0.5 injects 0.2 + 0.8 * 0.5 = 0.6.
  const float v = mag < 1e-4f ? 0.0f : dead + (1 - dead) * mag;
  input.InjectAxis(name, effective < 0 ? -v : v);
}

bool DrawAndRelease(InputSystem& input, int& drawn, int& onTargetFrames, bool bowReady, bool onTarget, int settleFrames,
                    int drawFrames) {
  onTargetFrames = onTarget ? onTargetFrames + 1 : 0;
  if (drawn == 0 && (!bowReady || onTargetFrames < settleFrames)) {
    InjectStickAxis(input, "RT", 0);
    return false;
  }
  // Aim lost after drawFrames prolongs the hold instead of loosing the arrow.
  if (drawn < drawFrames || !onTarget) {
    InjectStickAxis(input, "RT", 1);
    drawn += 1;
    return false;
  }
  InjectStickAxis(input, "RT", 0);
  drawn = onTargetFrames = 0;
  return true;
}

}  // namespace wb
