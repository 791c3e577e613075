// Rich-text markup and text layout.
#include "platform/ui/TextMarkup.h"
#include "tests/ui/UiFixture.h"

namespace wb::ui::test {
namespace {

// Flattens parsed characters into a plain string for comparison. A codepoint outside ASCII becomes
// a single '?', which keeps one output character per codepoint.
std::string Visible(const std::vector<StyledChar>& chars) {
  std::string s;
  for (const auto& c : chars) s += c.codepoint < 128 ? static_cast<char>(c.codepoint) : '?';
  return s;
}

TEST(TextMarkupTest, TagsStyleTheTextAndUnknownOnesStayVisible) {
  struct Case { const char* in; const char* visible; };
  const Case cases[] = {
      {"<b>Gold</b> 12", "Gold 12"},
      {"<size=30>+5</size>", "+5"},
      {"<size=x>a</size>", "<size=x>a</size>"},  // bad size: all literal
      {"a</b>", "a</b>"},                           // unmatched close
      {"<u>x</u>", "<u>x</u>"},                     // unknown tag
      {"1 < 2 > 0", "1 < 2 > 0"},
      {"<color=#ff0000>red</color>", "red"},
      {"<b>unclosed", "unclosed"},
  };
  // Shared by all the cases, so Parse has to replace the old contents and not append to them.
  std::vector<StyledChar> out;
  for (const Case& c : cases) {
    TextMarkup::Parse(c.in, 20, false, true, out);
    EXPECT_EQ(Visible(out), c.visible) << c.in;
  }
  TextMarkup::Parse("<b>Gold</b> 12", 20, false, false, out);  // rich text off: tags are text
  EXPECT_EQ(Visible(out), "<b>Gold</b> 12");
}

TEST(TextMarkupTest, NestedTagsCarryBoldSizeAndColour) {
  std::vector<StyledChar> out;
  // The tags leave five visible letters, a to e, so the index into out picks the letter whose
  // style is checked.
  TextMarkup::Parse("a<size=40>b<b>c</b>d</size><color=#00ff0080>e</color>", 20, false, true, out);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].size, 20);
  EXPECT_EQ(out[1].size, 40);
  EXPECT_TRUE(out[2].bold);
  EXPECT_EQ(out[2].size, 40);
  // d comes after the bold tag closes but before the size tag does, so only bold may have ended.
  EXPECT_FALSE(out[3].bold);
  EXPECT_EQ(out[4].size, 20);
  EXPECT_NEAR(out[4].color.g, 1, 1e-6f);
  // The last two of the eight hex digits are alpha: 80 is 128, or about 0.502 of 255.
  EXPECT_NEAR(out[4].color.a, 128 / 255.0f, 1e-6f);
}

TEST(TextMarkupTest, Utf8IsDecoded) {
  std::vector<StyledChar> out;
  TextMarkup::Parse("Año ñ", 20, false, true, out);
  // The text has five characters but seven bytes, as each ñ takes two in UTF-8. Counting bytes
  // would fail here.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1].codepoint, 0xF1u);
}

class TextLayoutTest : public UiTest {
 protected:
  Text* MakeText(const std::string& s, Vector2 size, int fontSize = 20) {
    Text* t = MakeRect("Label", {0, 0}, size)->gameObject()->AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    ui.LayoutNow();
    return t;
  }
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheRectWidth) {
  Text* t = MakeText("one two three four five six seven", {200, 300});
  ASSERT_GT(t->lineCount(), 1);
  std::string joined;
  for (int i = 0; i < t->lineCount(); ++i) {
    EXPECT_LE(t->lines()[i].width, 200.0f);
    // Puts back the space that each wrap dropped, so the joined text equals the input only if no
    // word was lost or repeated.
    if (i) joined += ' ';
    joined += t->LineText(i);
  }
  EXPECT_EQ(joined, "one two three four five six seven");
  // The search starts at the last character, so it can only find a trailing space.
  EXPECT_EQ(t->LineText(0).find(' ', t->LineText(0).size() - 1), std::string::npos);  // no trailing space

  t->text = "first\nsecond";
  // Read without a LayoutNow call: a changed text must be laid out again by the time its lines are
  // asked for.
  EXPECT_EQ(t->lineCount(), 2);
  EXPECT_EQ(t->LineText(1), "second");

  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->text = "one two three four five six seven";
  EXPECT_EQ(t->lineCount(), 1);
  EXPECT_GT(t->preferredWidth(), 200.0f);
}

TEST_F(TextLayoutTest, AWordLongerThanTheLineIsSplit) {
  // There is no space to wrap at, so keeping within 60 units forces breaks inside the word.
  Text* t = MakeText("Supercalifragilistic", {60, 300});
  EXPECT_GT(t->lineCount(), 1);
  for (const auto& l : t->lines()) EXPECT_LE(l.width, 60.0f);
}

TEST_F(TextLayoutTest, SizeTagsGrowTheirLine) {
  Text* t = MakeText("<size=40>Big</size>\nsmall", {400, 300});
  ASSERT_EQ(t->lineCount(), 2);
  // The tag's size 40 against the default 20 of MakeText gives the ratio of 2, and the second line
  // must not grow with the first.
  EXPECT_NEAR(t->lines()[0].height / t->lines()[1].height, 2.0f, 0.01f);
  EXPECT_EQ(t->LineText(0), "Big");
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlock) {
  struct Case { TextAnchor a; float xFrac, yFrac; };  // where the block's free space goes
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 1}, {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 0}};
  Text* t = MakeText("Play", {400, 200}, 40);
  for (const Case& c : cases) {
    t->alignment = c.a;
    float w = t->lines()[0].width, h = t->preferredHeight();
    // Positions are relative to the rect, x from its left edge and y up from its bottom.
    // LowerRight therefore puts the block at x = 400 - w with no free space below it.
    float left = t->glyphs().front().min.x;
    float top = t->lines()[0].baseline;
    EXPECT_NEAR(left, (400 - w) * c.xFrac, 5.0f) << static_cast<int>(c.a);
    // Takes the baseline to be about a fifth of the block height above its bottom. The wide
    // tolerance allows for the font's own metrics.
    EXPECT_NEAR(top, h * 0.2f + (200 - h) * c.yFrac, h * 0.6f) << static_cast<int>(c.a);
  }
}

TEST_F(TextLayoutTest, BestFitShrinksToFitAndGrowsBackWhenRoomReturns) {
  Text* t = MakeText("A long sentence that needs a few lines to fit", {200, 60}, 30);
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 30;
  int small = t->fontSizeUsed();
  EXPECT_LT(small, 30);
  EXPECT_LE(t->preferredHeight(), 60.0f);
  t->text = "Hi";
  // The short text fits at the maximum, so the size must be searched afresh and not start from the
  // shrunken one.
  EXPECT_EQ(t->fontSizeUsed(), 30);
}

TEST_F(TextLayoutTest, SettingTheSameTextKeepsTheLayout) {
  Text* t = MakeText("Score 10", {300, 100});
  // Kept only to compare addresses: an unchanged pointer shows that the glyph storage was not
  // replaced. It must not be read through after the text changes.
  const LaidGlyph* before = t->glyphs().data();
  float x = t->glyphs().back().max.x;
  t->text = "Score 10";
  EXPECT_EQ(t->glyphs().data(), before);
  t->text = "Score 100";
  EXPECT_GT(t->glyphs().back().max.x, x);
}

}  // namespace
}  // namespace wb::ui::test
