#pragma once
// Glyphs of one TrueType font baked into a coverage picture (white, alpha =
// coverage), for world text. Covers Latin-1, enough for English and Spanish.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/Image.h"

namespace wb {

struct GlyphQuad {
  float x0, y0, x1, y1;  // pixels from the pen at the baseline, y down
  float u0, v0, u1, v1;
};

class FontAtlas {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  bool Load(const std::filesystem::path& ttf, float pixelHeight = 48);
  bool loaded() const { return !glyphs_.empty(); }
  float pixelHeight() const { return pixelHeight_; }
  const Image& image() const { return *image_; }
  const ImagePtr& imagePtr() const { return image_; }
  // Lays out one line of UTF-8 text from x = 0; returns the advance width in pixels.
  float Layout(std::string_view utf8, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1, xoff, yoff, xadvance;
  };
  static constexpr int kFirst = 32, kCount = 224;  // code points 32..255
  std::vector<Glyph> glyphs_;
  ImagePtr image_ = std::make_shared<Image>();
  float pixelHeight_ = 48;
};

}  // namespace wb
