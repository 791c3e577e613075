/*
 * Lays out styled text and emits one textured quad per visible glyph. EnsureLayout is the gate:
 * the accessors and Populate call it first, and it does nothing while the text and the key of
 * settings are unchanged. Otherwise the markup becomes chars_, BreakLines turns those into lines_
 * and the block size, and PlaceGlyphs turns the lines into glyphs_. Each phase reads what the one
 * before it stored, so their order matters.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/UiMeshBuilder.h"
#include "platform/ui/UiSystem.h"

namespace wb::ui {

namespace {
bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Writes one code point as one to four UTF-8 bytes, six bits in each following byte: 0xE9 becomes
// 0xC3 0xA9.
void AppendUtf8(std::string& s, std::uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

// The comma operator brings the layout up to date before the member is read. The returned
// reference is to the live vector, whose contents change with a later layout.
const std::vector<TextLine>& Text::lines() { return EnsureLayout(), lines_; }
const std::vector<LaidGlyph>& Text::glyphs() { return EnsureLayout(), glyphs_; }
const std::vector<StyledChar>& Text::characters() { return EnsureLayout(), chars_; }
float Text::preferredWidth() { return EnsureLayout(), blockWidth_; }
float Text::preferredHeight() { return EnsureLayout(), blockHeight_; }
int Text::fontSizeUsed() { return EnsureLayout(), sizeUsed_; }

std::string Text::LineText(int line) {
  EnsureLayout();
  std::string s;
  // A line number out of range gives an empty string.
  if (line < 0 || line >= static_cast<int>(lines_.size())) return s;
  for (int i = lines_[line].begin; i < lines_[line].end; ++i) AppendUtf8(s, chars_[i].codepoint);
  return s;
}

// Phases: parse the markup, pick the size (best fit), break lines, place glyphs.
void Text::EnsureLayout() {
  if (!font_) font_ = &UiSystem::Get().font();  // owned by the UI system, which outlives every text
  Font& font = *font_;
  RectTransform* rt = rectTransform() ? rectTransform() : GetComponent<RectTransform>();
  Vector2 size = rt ? rt->size() : Vector2(0, 0);
  float pixelScale = rt ? rt->unitScale().x : 1;
  // Holds the inputs of the layout besides the text. A new setting that affects the result must be
  // added here, or changing it would leave the old layout in place. The font's generation is
  // included, so a change in it makes the glyphs be fetched again.
  Key key{fontSize, resizeTextMinSize, resizeTextMaxSize, fontStyle, alignment, richText,
          resizeTextForBestFit, horizontalOverflow, lineSpacing, size, pixelScale, font.generation()};
  if (laidOut_ && key == key_ && text == laidText_) return;
  // Compares with the old key, so it has to come before key_ is overwritten. A change of only the
  // rectangle or scale reuses the parsed characters.
  bool textChanged = !laidOut_ || text != laidText_ || key.rich != key_.rich || key.style != key_.style ||
                     key.fontSize != key_.fontSize;
  key_ = key;
  if (text != laidText_) laidText_ = text;
  laidOut_ = true;

  if (textChanged) TextMarkup::Parse(text, static_cast<float>(fontSize), fontStyle == FontStyle::Bold, richText, chars_);
  // Without wrapping the limit is so large that only newlines end a line.
  float maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? size.x : 1e30f;

  sizeUsed_ = fontSize;
  float factor = 1;
  if (resizeTextForBestFit && fontSize > 0) {
    // Tags scale with the base size, so one factor sizes the whole text.
    for (int s = resizeTextMaxSize; s >= resizeTextMinSize; --s) {
      sizeUsed_ = s;
      // With a base size of 20, trying 15 gives 0.75, so a character tagged 30 is set at 22.5.
      factor = static_cast<float>(s) / fontSize;
      BreakLines(factor, maxWidth);
      // Sizes are tried from the largest down, so the first fit is the best one. If none fits, the
      // lines broken at the smallest size remain.
      if (Fits(size)) break;
    }
  } else {
    BreakLines(factor, maxWidth);
  }
  PlaceGlyphs(factor, size, pixelScale);
}

bool Text::Fits(Vector2 size) const {
  // Wrapped text always fits across (long words are split), so only its height counts.
  bool across = horizontalOverflow == HorizontalWrapMode::Wrap || blockWidth_ <= size.x + 0.01f;
  return across && blockHeight_ <= size.y + 0.01f;
}

// Greedy wrapping at spaces; a word longer than the line is split where it overflows.
void Text::BreakLines(float factor, float maxWidth) {
  Font& font = *font_;
  lines_.clear();
  advances_.resize(chars_.size());
  for (std::size_t i = 0; i < chars_.size(); ++i) {
    const StyledChar& c = chars_[i];
    float a = c.codepoint == '\n' ? 0 : font.Advance(c.bold, c.codepoint, c.size * factor);
    if (i > 0 && chars_[i - 1].codepoint != '\n')
      a += font.Kerning(c.bold, chars_[i - 1].codepoint, c.codepoint, c.size * factor);
    advances_[i] = a;
  }
  int n = static_cast<int>(chars_.size());
  int begin = 0;
  // Includes begin == n, so empty text still yields one empty line and a final newline yields an
  // empty line after it.
  while (begin <= n) {
    float width = 0;
    int lastSpace = -1;
    int i = begin;
    int end = n, next = n + 1;
    for (; i < n; ++i) {
      std::uint32_t cp = chars_[i].codepoint;
      if (cp == '\n') {
        end = i;
        next = i + 1;
        break;
      }
      if (IsSpace(cp)) lastSpace = i;
      // With advances of 10 and a limit of 50, "aaa bbb" overflows at index 5 and breaks at the
      // space, index 3; the next line starts at 4. Spaces may hang over the limit. Requiring i >
      // begin leaves at least one character on each line, without which a very narrow rectangle
      // would loop forever.
      if (width + advances_[i] > maxWidth && !IsSpace(cp) && i > begin) {
        if (lastSpace > begin) {
          end = lastSpace;
          next = lastSpace + 1;
        } else {
          end = i;
          next = i;
        }
        break;
      }
      width += advances_[i];
    }
    if (i >= n) end = n, next = n + 1;
    TextLine line{begin, end, 0, 0, 0};
    float lineSize = 0;
    for (int k = begin; k < end; ++k) {
      line.width += advances_[k];
      lineSize = std::max(lineSize, chars_[k].size * factor);
    }
    // Trailing spaces do not count towards alignment.
    for (int k = end - 1; k >= begin && IsSpace(chars_[k].codepoint); --k) line.width -= advances_[k];
    // An empty line has no characters to measure, so it takes the base size and still uses up
    // height.
    if (lineSize == 0) lineSize = fontSize * factor;
    line.height = font.LineHeight(fontStyle == FontStyle::Bold, lineSize) * lineSpacing;
    lines_.push_back(line);
    if (next > n) break;
    begin = next;
  }
  blockWidth_ = 0;
  blockHeight_ = 0;
  for (const auto& l : lines_) {
    blockWidth_ = std::max(blockWidth_, l.width);
    blockHeight_ += l.height;
  }
}

void Text::PlaceGlyphs(float factor, Vector2 size, float pixelScale) {
  Font& font = *font_;
  glyphs_.clear();
  // The alignment value is read as row * 3 + column: 5 means row 1 (middle) and column 2 (right).
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  // y runs up from the rectangle's bottom. For a height of 100 and a block of 40, the text starts
  // at 100, 70 or 40.
  float top = row == 0 ? size.y : row == 1 ? (size.y + blockHeight_) * 0.5f : blockHeight_;
  bool bold = fontStyle == FontStyle::Bold;
  for (auto& line : lines_) {
    // Takes lineSpacing out again to get the font's own line height, of which the ascent is a
    // fixed share. Extra spacing therefore falls below a line, not above it.
    float lineSize = line.height / (lineSpacing > 0 ? lineSpacing : 1);
    float ascent = font.Ascent(bold, 1) / font.LineHeight(bold, 1) * lineSize;
    line.baseline = top - ascent;
    top -= line.height;
    float x = column == 0 ? 0 : column == 1 ? (size.x - line.width) * 0.5f : size.x - line.width;
    for (int k = line.begin; k < line.end; ++k) {
      const StyledChar& c = chars_[k];
      float s = c.size * factor;
      // Glyphs are fetched at a whole pixel size on screen, at least 1, and scaled back: size 20
      // at scale 1.33 asks for 27 pixels, and each is then 20 / 27 of a unit.
      int px = std::max(1, static_cast<int>(std::lround(s * pixelScale)));
      const GlyphBox& g = font.Glyph(c.bold, c.codepoint, px);
      // A glyph without a picture gets no quad, but x still advances past it.
      if (!g.empty()) {
        float unit = s / px;  // own units per baked pixel
        LaidGlyph lg;
        // Glyph boxes measure y downwards from the baseline, so y1 gives the lower edge.
        lg.min = {x + g.x0 * unit, line.baseline - g.y1 * unit};
        lg.max = {x + g.x1 * unit, line.baseline - g.y0 * unit};
        lg.u0 = g.u0, lg.v0 = g.v0, lg.u1 = g.u1, lg.v1 = g.v1;
        lg.color = c.color;
        glyphs_.push_back(lg);
      }
      x += advances_[k];
    }
  }
}

void Text::Populate(UiMeshBuilder& mesh, float alpha) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // Must come before font_ is used below, since the first layout is what sets it.
  EnsureLayout();
  if (glyphs_.empty()) return;
  mesh.SetPicture(&font_->atlas(), true);
  for (const LaidGlyph& g : glyphs_)
    mesh.Quad(rt->LocalToWindow(g.min), rt->LocalToWindow(g.max), {g.u0, g.v0}, {g.u1, g.v1}, VertexColor(g.color, alpha));
}

}  // namespace wb::ui
