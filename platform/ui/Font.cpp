/*
 * Reads a regular and a bold TrueType face with stb_truetype, answers metric queries from them and
 * packs glyph coverage into the alpha of one square atlas. Metric calls and Glyph pick their face
 * the same way, so measured and baked text agree when bold is missing. Glyph searches a sorted
 * index first and bakes only on a miss. ClearAtlas resets the pixels, the glyph table and the
 * packer together and raises the generation; boxes and UVs obtained earlier are stale from then
 * on.
 */
#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/Log.h"

namespace wb::ui {

namespace {
// kSolidUv in the header divides by the same 1024, so the two have to change together.
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;
constexpr int kSolidBlock = 4;  // top left texels, fully covered (see kSolidUv)
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Face {
  // The font info keeps pointing into these bytes, so they must stay in place as long as the face
  // is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  bool ok = false;

  bool Load(const std::filesystem::path& path) {
    // Opened at the end, so that tellg gives the file size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size <= 0) return false;
    data.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) return false;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ok = true;
    return true;
  }
  // Maps the em height to `size`, not the span from ascent to descent.
  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};
}  // namespace

struct Font::Impl {
  Face faces[2];  // regular, bold
  // Baked glyphs in fixed storage (a box never moves while the atlas holds),
  // found through keys kept sorted: baking allocates nothing once warm.
  static constexpr std::size_t kMaxGlyphs = 4096;
  // The reserved capacity is never exceeded, which keeps references returned by Glyph valid until
  // the next clear.
  std::vector<GlyphBox> boxes;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> index;  // key -> box, by key
  Impl() {
    boxes.reserve(kMaxGlyphs);
    index.reserve(kMaxGlyphs);
  }
  // The pen starts right of the solid block, and the row height starts at the block's own, so the
  // second shelf begins at y 6 or lower and cannot overwrite it.
  int penX = kSolidBlock + kPadding, penY = kPadding, rowHeight = kSolidBlock;  // shelf packer
  // Empty box handed out when there is no face, no positive size, or a glyph larger than the
  // atlas.
  GlyphBox none;
  std::vector<unsigned char> bitmap;  // coverage of the glyph being baked, reused
  const Face& face(bool bold) const { return faces[bold && faces[1].ok ? 1 : 0]; }
};

Font::Font() : impl_(std::make_unique<Impl>()) { ClearAtlas(); }
Font::~Font() = default;

bool Font::LoadDefault() { return Load(kRegularPath, kBoldPath); }

// Only the regular face decides the result; a missing bold one is replaced in Impl::face.
bool Font::Load(const std::filesystem::path& regular, const std::filesystem::path& bold) {
  bool r = impl_->faces[0].Load(regular);
  bool b = impl_->faces[1].Load(bold);
  if (!r) Log::Warn("font {} could not be read; texts are laid out but not drawn", regular.string());
  if (r && !b) Log::Warn("font {} could not be read; bold texts use the regular face", bold.string());
  return r;
}

bool Font::loaded() const { return impl_->faces[0].ok; }

float Font::Advance(bool bold, std::uint32_t cp, float size) const {
  const Face& f = impl_->face(bold);
  // Without a face the metrics are plain proportions of the size, so layout still works: at size
  // 20 the advance is 10, ascent 16, descent -4 and line height 24.
  if (!f.ok) return size * 0.5f;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(cp), &adv, &lsb);
  return adv * f.Scale(size);
}

float Font::Kerning(bool bold, std::uint32_t a, std::uint32_t b, float size) const {
  const Face& f = impl_->face(bold);
  if (!f.ok) return 0;
  return stbtt_GetCodepointKernAdvance(&f.info, static_cast<int>(a), static_cast<int>(b)) * f.Scale(size);
}

float Font::Ascent(bool bold, float size) const {
  const Face& f = impl_->face(bold);
  return f.ok ? f.ascent * f.Scale(size) : size * 0.8f;
}

float Font::Descent(bool bold, float size) const {
  const Face& f = impl_->face(bold);
  return f.ok ? f.descent * f.Scale(size) : -size * 0.2f;
}

float Font::LineHeight(bool bold, float size) const {
  const Face& f = impl_->face(bold);
  // The descent is negative, so subtracting it adds the part below the baseline.
  return f.ok ? (f.ascent - f.descent + f.lineGap) * f.Scale(size) : size * 1.2f;
}

void Font::ClearAtlas() {
  // Carried across the replacement of the image, so that the version keeps rising.
  std::uint32_t version = atlas_.version;
  atlas_ = wb::Image(kAtlasSize, kAtlasSize);
  atlas_.name = "font atlas";
  // Colour is white everywhere; only alpha tells glyphs from background.
  for (std::size_t i = 0; i < atlas_.rgba.size(); i += 4) atlas_.rgba[i] = atlas_.rgba[i + 1] = atlas_.rgba[i + 2] = 255;
  atlas_.version = version + 1;
  ++generation_;
  // kSolidUv falls on texel coordinate 2, the middle of this 4 x 4 block, so filtered sampling
  // there also meets only covered texels.
  for (int y = 0; y < kSolidBlock; ++y)
    for (int x = 0; x < kSolidBlock; ++x) atlas_.pixel(x, y)[3] = 255;
  impl_->boxes.clear();
  impl_->index.clear();
  impl_->penX = kSolidBlock + kPadding;
  impl_->penY = kPadding;
  impl_->rowHeight = kSolidBlock;
}

const GlyphBox& Font::Glyph(bool bold, std::uint32_t cp, int px) {
  const Face& f = impl_->face(bold);
  if (!f.ok || px <= 0) return impl_->none;
  // Code point from bit 24 up, pixel size in bits 1 to 23, bold in bit 0: regular 'A' (65) at 32
  // pixels gives 65 * 2^24 + 64. Bold without a bold face shares the regular entry.
  std::uint64_t key = (static_cast<std::uint64_t>(cp) << 24) | (static_cast<std::uint64_t>(px & 0x7fffff) << 1) |
                      (bold && impl_->faces[1].ok ? 1u : 0u);
  auto& index = impl_->index;
  auto it = std::lower_bound(index.begin(), index.end(), key, [](const auto& e, std::uint64_t k) { return e.first < k; });
  if (it != index.end() && it->first == key) return impl_->boxes[it->second];
  if (impl_->boxes.size() == Impl::kMaxGlyphs) {
    Log::Once("font-glyphs-full", "font glyph table full; cleared and rebuilt");
    ClearAtlas();
    return Glyph(bold, cp, px);
  }

  float scale = f.Scale(static_cast<float>(px));
  GlyphBox g;
  stbtt_GetCodepointBitmapBox(&f.info, static_cast<int>(cp), scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
  int w = g.x1 - g.x0, h = g.y1 - g.y0;
  // Glyphs without pixels, such as a space, skip packing but are still indexed below, so the next
  // lookup finds them.
  if (w > 0 && h > 0) {
    if (w + 2 * kPadding > kAtlasSize || h + 2 * kPadding > kAtlasSize) return impl_->none;
    // With the pen at 1000, a glyph 30 wide would reach 1031, so it moves to a new shelf below the
    // tallest glyph of this one.
    if (impl_->penX + w + kPadding > kAtlasSize) {  // next shelf
      impl_->penX = kPadding;
      impl_->penY += impl_->rowHeight + kPadding;
      impl_->rowHeight = 0;
    }
    if (impl_->penY + h + kPadding > kAtlasSize) {
      Log::Once("font-atlas-full", "font atlas full; cleared and rebuilt");
      ClearAtlas();
      return Glyph(bold, cp, px);
    }
    // Bake coverage into a scratch row buffer, then into the atlas's alpha.
    std::vector<unsigned char>& bitmap = impl_->bitmap;
    bitmap.resize(static_cast<std::size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&f.info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(cp));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) atlas_.pixel(impl_->penX + x, impl_->penY + y)[3] = bitmap[y * w + x];
    g.u0 = static_cast<float>(impl_->penX) / kAtlasSize;
    g.v0 = static_cast<float>(impl_->penY) / kAtlasSize;
    g.u1 = static_cast<float>(impl_->penX + w) / kAtlasSize;
    g.v1 = static_cast<float>(impl_->penY + h) / kAtlasSize;
    impl_->penX += w + kPadding;
    impl_->rowHeight = std::max(impl_->rowHeight, h);
    atlas_.Touch();
  }
  // The position found by the search is still valid here, as each path that clears the index has
  // returned. The box number is the slot that emplace_back fills next.
  index.insert(it, {key, static_cast<std::uint32_t>(impl_->boxes.size())});
  return impl_->boxes.emplace_back(g);
}

}  // namespace wb::ui
