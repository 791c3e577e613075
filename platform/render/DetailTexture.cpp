/*
 * Draws tileable grey patterns from hashed noise. MakeDetailTexture walks the texels, asks one
 * pattern function for a brightness around the middle of 0..1 and stores it as an opaque grey. The
 * patterns combine lattice noise for soft variation with a hash per block, board or tile for its
 * tone. Everything derives from coordinates and seed, with no stored random state, so equal
 * arguments give equal pictures.
 */
#include "platform/render/DetailTexture.h"

#include <algorithm>
#include <cmath>

namespace wb {

namespace {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so overflow here is harmless and repeatable.
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffu) / 65535.0f; }

// Value noise on a lattice of `cells` a side (or `cells` across and `rows`
// down) that wraps, so the picture tiles.
float Noise(float u, float v, int cells, int rows, std::uint32_t seed) {
  float x = u * static_cast<float>(cells), y = v * static_cast<float>(rows);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  // Smooths the blend so its slope is zero at lattice points; plain linear blending would show
  // creases there.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) {
    // Wraps indices into 0..n-1, negative ones too: with 4 cells, index 4 reads cell 0 and -1
    // reads cell 3. The right edge thus meets the left.
    auto w = [](int k, int n) { return static_cast<std::uint32_t>(((k % n) + n) % n); };
    return Unit(Hash(w(i, cells), w(j, rows), seed));
  };
  float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}
float Noise(float u, float v, int cells, std::uint32_t seed) { return Noise(u, v, cells, cells, seed); }

float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling the cell count keeps it whole, so every octave still tiles; the seed offset stops
    // octaves from repeating each other.
    sum += amp * Noise(u, v, cells << o, seed + static_cast<std::uint32_t>(o) * 101u);
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights keeps the result in 0..1; three octaves sum to 0.875. At least
  // one octave is needed.
  return sum / norm;
}

float Grass(float u, float v, int x, int y, std::uint32_t seed) {
  float patches = Fbm(u, v, 4, 3, seed);
  // Dividing y by 3 gives strips one texel wide and three high, so blade size follows texels, not
  // the picture's scale.
  float blades = Unit(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y / 3), seed + 7));
  return 0.5f + (patches - 0.5f) * 0.55f + (blades - 0.5f) * 0.22f;
}

float Stone(float u, float v, std::uint32_t seed) {
  constexpr int kRows = 4, kCols = 3;  // blocks a picture: rows, blocks per row
  float ry = v * kRows;
  int row = static_cast<int>(ry);
  // Odd rows shift by half a block. The even row count keeps that alternation intact where the
  // picture repeats.
  float rx = u * kCols + (row % 2 ? 0.5f : 0.0f);
  int col = static_cast<int>(std::floor(rx));
  float fx = rx - std::floor(rx), fy = ry - static_cast<float>(row);
  // Both directions come to 3 times the fraction of the block, since 4 * 0.75 = 3. With the factor
  // 9 below, the mortar fades out at 1/27 of a block's side.
  float edge = std::min({fx * kCols, (1 - fx) * kCols, fy * kRows * 0.75f, (1 - fy) * kRows * 0.75f});
  // The wrap gives a block cut by the right edge the tone of its other half: column 3 becomes 0.
  float tone = Unit(Hash(static_cast<std::uint32_t>(col % kCols + kCols) % kCols, static_cast<std::uint32_t>(row), seed));
  float grain = Fbm(u, v, 16, 2, seed + 3);
  float mortar = std::clamp(edge * 9.0f, 0.0f, 1.0f);
  return 0.3f + (0.12f + 0.16f * tone + 0.16f * grain) * mortar;  // the mortar one even grey
}

float Planks(float u, float v, std::uint32_t seed) {
  constexpr int kBoards = 4;
  float by = v * kBoards;
  int board = static_cast<int>(by);
  float fy = by - static_cast<float>(board);
  float shift = Unit(Hash(static_cast<std::uint32_t>(board), 0, seed));
  // Slides each board's cross joint to its own place; fmod carries it round the edge, so the board
  // still tiles.
  float fx = std::fmod(u + shift, 1.0f);
  // 4 cells across but 64 down stretches the grain along the board.
  float grain = Noise(u, v, 4, 64, seed + 5) * 0.6f + Noise(u, v, 8, seed + 9) * 0.4f;
  float tone = Unit(Hash(static_cast<std::uint32_t>(board), 1, seed));
  float joint = std::clamp(std::min(fy, 1 - fy) * 40.0f, 0.0f, 1.0f) * std::clamp(std::min(fx, 1 - fx) * 120.0f, 0.0f, 1.0f);
  return 0.27f + (0.22f + 0.14f * tone + 0.22f * grain) * joint;
}

float Plaster(float u, float v, std::uint32_t seed) { return 0.5f + (Fbm(u, v, 4, 4, seed) - 0.5f) * 0.35f; }

float Shingles(float u, float v, std::uint32_t seed) {
  constexpr int kRows = 8, kCols = 8;
  float ry = v * kRows;
  int row = static_cast<int>(ry);
  float rx = u * kCols + (row % 2 ? 0.5f : 0.0f);
  float fx = rx - std::floor(rx), fy = ry - static_cast<float>(row);
  float tone = Unit(Hash(static_cast<std::uint32_t>(std::floor(rx)) % kCols, static_cast<std::uint32_t>(row), seed));
  // The fourth power leaves the middle of the tile nearly untouched and darkens its corners, more
  // so as fy nears 1.
  float rounded = 1.0f - std::pow(std::abs(fx - 0.5f) * 2.0f, 4.0f) * fy;  // the tile's lower edge is round
  float shade = 0.55f + 0.45f * (1.0f - fy);                               // each row shades the one under it
  return std::clamp((0.4f + 0.2f * tone) * shade * (0.6f + 0.4f * rounded) + 0.12f, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<const Image> MakeDetailTexture(DetailPattern pattern, int size, std::uint32_t seed) {
  // Rounds up to a power of two within the limits: 300 becomes 512, and 5000 becomes 1024.
  int s = 16;
  while (s < std::clamp(size, 16, 1024)) s <<= 1;
  auto image = std::make_shared<Image>(s, s);
  image->name = "detail";
  const float inv = 1.0f / static_cast<float>(s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      // u and v stay below 1, so the row and board numbers computed from v stay within their
      // counts.
      float u = static_cast<float>(x) * inv, v = static_cast<float>(y) * inv, g = 0.5f;
      switch (pattern) {
        case DetailPattern::Grass: g = Grass(u, v, x, y, seed); break;
        case DetailPattern::Stone: g = Stone(u, v, seed); break;
        case DetailPattern::Planks: g = Planks(u, v, seed); break;
        case DetailPattern::Plaster: g = Plaster(u, v, seed); break;
        case DetailPattern::Shingles: g = Shingles(u, v, seed); break;
      }
      // Adding 0.5 rounds to nearest, so a brightness of 0.5 becomes 128, the neutral grey.
      auto value = static_cast<std::uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f + 0.5f);
      std::uint8_t* p = image->pixel(x, y);
      p[0] = p[1] = p[2] = value;
      p[3] = 255;
    }
  image->Touch();
  return image;
}

}  // namespace wb
