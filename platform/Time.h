#pragma once
// Clock of the running engine: frame time, global time scale and frame count.
// Game time (time, deltaTime) is scaled and stops at time scale 0; unscaled
// time always runs.

namespace wb {

struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);  // clamped to >= 0
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // Frames fully stepped so far (0 during the first frame).
  static int frameCount();
  static float realtimeSinceStartup();
};

}  // namespace wb
