/*
 * Simulates colour-deficient sight on single colours or whole pictures, and measures how far apart
 * two colours look. Both paths first undo the sRGB curve, because the matrices and the Lab
 * conversion work on linear light. Simulate encodes its result again, so its output can be passed
 * directly to Difference.
 */
#include "platform/render/ColourVision.h"

#include <algorithm>
#include <cmath>

namespace wb::colourvision {

namespace {

using Matrix = float[3][3];
// Indexed by the value of Sight, so the order must match that enum. Each row sums to about 1,
// which keeps greys grey.
constexpr Matrix kMatrices[] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}},
    {{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}},
    {{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}},
};

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToSrgb(float c) { return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; }

Vector3 Lab(const Color& c) {
  const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
  // The straight segment replaces the cube root near black, where the root becomes too steep.
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

const char* NameOf(Sight s) {
  switch (s) {
    case Sight::Protanopia: return "protanopia";
    case Sight::Deuteranopia: return "deuteranopia";
    case Sight::Tritanopia: return "tritanopia";
    default: return "normal";
  }
}

Color Simulate(const Color& c, Sight sight) {
  const Matrix& m = kMatrices[static_cast<int>(sight)];
  const float in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  float out[3];
  // Negative coefficients can leave the 0..1 range: pure red under protanopia gives blue
  // -0.003882, which is clamped to 0.
  for (int i = 0; i < 3; ++i)
    out[i] = ToSrgb(std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0f, 1.0f));
  return {out[0], out[1], out[2], c.a};
}

void Simulate(Image& image, Sight sight) {
  // The bound skips an incomplete last pixel, and the alpha bytes are left as they were.
  for (std::size_t p = 0; p + 3 < image.rgba.size(); p += 4) {
    Color c{image.rgba[p] / 255.0f, image.rgba[p + 1] / 255.0f, image.rgba[p + 2] / 255.0f, 1};
    Color s = Simulate(c, sight);
    image.rgba[p] = static_cast<std::uint8_t>(std::lround(s.r * 255));
    image.rgba[p + 1] = static_cast<std::uint8_t>(std::lround(s.g * 255));
    image.rgba[p + 2] = static_cast<std::uint8_t>(std::lround(s.b * 255));
  }
  // Marks the pixels as changed for code that compares picture versions.
  image.Touch();
}

float Difference(const Color& a, const Color& b) { return glm::distance(Lab(a), Lab(b)); }

}  // namespace wb::colourvision
