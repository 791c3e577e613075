/*
 * Turns a 32-bit seed into a repeatable stream of integers, floats, directions, points and
 * rotations. The static functions draw from one generator held by the running engine, so an extra
 * draw anywhere shifts the results of later ones.
 */
#include "platform/Random.h"

#include <cmath>

#include "platform/Engine.h"

namespace wb {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
// splitmix32 spreads one seed over the four state words.
std::uint32_t SplitMix(std::uint32_t& x) {
  std::uint32_t z = (x += 0x9E3779B9u);
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  return z ^ (z >> 16);
}
}  // namespace

void RandomGenerator::Seed(std::uint32_t seed) {
  // SplitMix advances `seed` by reference and maps different inputs to different outputs, so the
  // four words differ and cannot all be zero, a state NextU32 could never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint32_t RandomGenerator::NextU32() {
  std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The high half of the 64-bit product scales the draw without a modulo: for Range(3, 7) a draw
  // of 2^31 gives (2^31 * 4) >> 32 = 2, so 5.
  return static_cast<int>(min + static_cast<std::int64_t>((NextU32() * span) >> 32));
}

float RandomGenerator::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

RandomGenerator& Random::generator() { return Engine::Current().random(); }
void Random::InitState(std::uint32_t seed) { generator().Seed(seed); }
int Random::Range(int min, int max) { return generator().Range(min, max); }
float Random::Range(float min, float max) { return generator().Range(min, max); }
float Random::value() { return generator().Value(); }

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * Mathf::PI);
  // A uniform height and a uniform angle cover the sphere evenly by area.
  float r = std::sqrt(1.0f - z * z);
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so a value of 0.125 becomes radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * Mathf::PI);
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

Quaternion Random::rotation() {
  return Quat::Euler(Range(0.0f, 360.0f), Range(0.0f, 360.0f), Range(0.0f, 360.0f));
}

}  // namespace wb
