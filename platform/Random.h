#pragma once
// The game's one random generator (seedable; the same seed gives the same run).
// Integer ranges exclude the upper end; float ranges include both ends.
#include <cstdint>

#include "platform/Math.h"

namespace wb {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 5489u) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t NextU32();
  // [min, max); returns min when max <= min.
  int Range(int min, int max);
  // [min, max]
  float Range(float min, float max);
  float Value();  // [0, 1]

 private:
  // xoshiro128** state: small, fast and the same on every platform.
  std::uint32_t s_[4];
};

struct Random {
  static void InitState(std::uint32_t seed);
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static Vector2 insideUnitCircle();
  static Quaternion rotation();
  static RandomGenerator& generator();
};

}  // namespace wb
