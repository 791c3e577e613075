#pragma once
// A UI text: TrueType glyphs from the shared atlas, laid out inside its
// rectangle with wrapping, alignment and rich-text markup (see TextMarkup).
// `text` may be assigned every frame: the layout is redone only when the
// text, a setting, the rect or the canvas scale changed.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextMarkup.h"

namespace wb::ui {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };

struct LaidGlyph {
  Vector2 min{0, 0}, max{0, 0};  // own units from the rect's bottom left
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  Color color{1, 1, 1, 1};
};

struct TextLine {
  int begin = 0, end = 0;  // into the styled characters
  float width = 0, height = 0, baseline = 0;  // baseline: own units from the rect's bottom
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // em height in canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  float lineSpacing = 1;
  // Best fit: the largest size in min..max at which the text fits its rect.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  void Populate(UiMeshBuilder& mesh, float alpha) override;

  // Layout results (laid out on demand for the rect's last size).
  const std::vector<TextLine>& lines();
  const std::vector<LaidGlyph>& glyphs();
  const std::vector<StyledChar>& characters();
  int lineCount() { return static_cast<int>(lines().size()); }
  float preferredWidth();   // widest line
  float preferredHeight();  // all lines
  int fontSizeUsed();       // differs from fontSize with best fit
  // The visible characters of one line as UTF-8 (tests, diagnostics).
  std::string LineText(int line);

 private:
  struct Key {
    int fontSize = 0, minSize = 0, maxSize = 0;
    FontStyle style{};
    TextAnchor alignment{};
    bool rich = false, bestFit = false;
    HorizontalWrapMode wrap{};
    float lineSpacing = 0;
    Vector2 size{0, 0};
    float pixelScale = 0;
    std::uint32_t generation = 0;
    bool operator==(const Key&) const = default;
  };
  void EnsureLayout();
  void BreakLines(float factor, float maxWidth);
  void PlaceGlyphs(float factor, Vector2 size, float pixelScale);
  bool Fits(Vector2 size) const;

  Font* font_ = nullptr;
  Key key_;
  std::string laidText_;
  bool laidOut_ = false;
  std::vector<StyledChar> chars_;
  std::vector<float> advances_;
  std::vector<TextLine> lines_;
  std::vector<LaidGlyph> glyphs_;
  float blockWidth_ = 0, blockHeight_ = 0;
  int sizeUsed_ = 0;
};

}  // namespace wb::ui
