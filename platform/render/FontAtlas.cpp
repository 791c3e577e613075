/*
 * Bakes one font's glyphs into a square white picture with coverage as alpha, then turns UTF-8
 * text into quads that point into it. Load fills the picture and the glyph table from the same
 * bake; Layout decodes one code point at a time and looks up its entry, so it yields nothing until
 * a Load has succeeded.
 */
#include "platform/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace wb {

namespace {

// Next code point of UTF-8 text; malformed bytes read as '?'.
std::uint32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  // The index is already past the lead byte, so a cut-off sequence costs one '?' and decoding
  // resumes at the next byte.
  if (extra < 0 || i + static_cast<std::size_t>(extra) > s.size()) return '?';
  // Keeps the lead byte's payload bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
  std::uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) cp = (cp << 6) | (byte(i++) & 0x3F);
  return cp;
}

}  // namespace

bool FontAtlas::Load(const std::filesystem::path& ttf, float pixelHeight) {
  std::ifstream in(ttf, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr int kSize = 1024;
  std::vector<unsigned char> coverage(kSize * kSize);
  std::vector<stbtt_bakedchar> baked(kCount);
  int rows = stbtt_BakeFontBitmap(data.data(), 0, pixelHeight, coverage.data(), kSize, kSize, kFirst, kCount,
                                  baked.data());
  if (rows == 0) return false;  // not a font (a negative count still baked the glyphs that fit)
  // Nothing above changes the atlas, so a failed load leaves the previous font usable.
  pixelHeight_ = pixelHeight;
  *image_ = Image(kSize, kSize);
  image_->name = "font:" + ttf.filename().string();
  for (int i = 0; i < kSize * kSize; ++i) {
    std::uint8_t* p = &image_->rgba[static_cast<std::size_t>(i) * 4];
    p[0] = p[1] = p[2] = 255;
    p[3] = coverage[static_cast<std::size_t>(i)];
  }
  image_->Touch();
  glyphs_.clear();
  for (const auto& b : baked)
    glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                       static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
  return true;
}

float FontAtlas::Layout(std::string_view utf8, std::vector<GlyphQuad>& out) const {
  if (glyphs_.empty()) return 0;
  const float inv = 1.0f / static_cast<float>(image_->width);
  float pen = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    std::uint32_t cp = NextCodePoint(utf8, i);
    if (cp < kFirst || cp >= kFirst + kCount) cp = '?';
    const Glyph& g = glyphs_[cp - kFirst];
    // Blank glyphs such as the space get no quad but still move the pen.
    if (g.x1 > g.x0)
      out.push_back({pen + g.xoff, g.yoff, pen + g.xoff + (g.x1 - g.x0), g.yoff + (g.y1 - g.y0), g.x0 * inv,
                     g.y0 * inv, g.x1 * inv, g.y1 * inv});
    pen += g.xadvance;
  }
  return pen;
}

}  // namespace wb
