#pragma once
// The UI's TrueType fonts (regular and bold) and the glyph atlas they are
// baked into on demand: one alpha picture shared by every text. Metrics are
// given for a font size in canvas units (the em height); glyphs are baked at
// whole pixel sizes. When the atlas is full it is cleared and `generation`
// goes up, so texts lay themselves out again.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/Image.h"

namespace wb::ui {

struct GlyphBox {
  // Bitmap box relative to the pen on the baseline, in baked pixels, y down.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class Font {
 public:
  Font();
  ~Font();
  // The system's DejaVu Sans faces; false (and one log line) when missing.
  bool LoadDefault();
  bool Load(const std::filesystem::path& regular, const std::filesystem::path& bold);
  bool loaded() const;

  float Advance(bool bold, std::uint32_t codepoint, float size) const;
  float Kerning(bool bold, std::uint32_t a, std::uint32_t b, float size) const;
  float Ascent(bool bold, float size) const;
  float Descent(bool bold, float size) const;  // negative: below the baseline
  float LineHeight(bool bold, float size) const;

  // Bakes the glyph at `pixelSize` if not yet in the atlas.
  const GlyphBox& Glyph(bool bold, std::uint32_t codepoint, int pixelSize);
  const wb::Image& atlas() const { return atlas_; }
  // A fully covered spot in the atlas: solid colour quads drawn with it share
  // the texts' batch instead of breaking it.
  static constexpr float kSolidUv = 2.0f / 1024.0f;
  std::uint32_t generation() const { return generation_; }

 private:
  struct Impl;
  void ClearAtlas();
  std::unique_ptr<Impl> impl_;
  wb::Image atlas_;
  std::uint32_t generation_ = 0;
};

}  // namespace wb::ui
