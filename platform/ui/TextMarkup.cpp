/*
 * Turns marked-up UTF-8 into a flat list of code points, each carrying the size, weight and colour
 * in force where it stood. Parse offers a '<' to ApplyTag, which either changes the style stack
 * and returns the tag's length in bytes, or returns 0 and leaves the stack alone. After a 0 the
 * '<' is decoded like other text, so a rejected tag comes out character by character. The stack
 * lives for one Parse call, so a tag left open ends with the text.
 */
#include "platform/ui/TextMarkup.h"

#include <array>
#include <charconv>

namespace wb::ui {

namespace {

struct Style {
  float size;
  bool bold;
  Color color;
};

// Open tags, innermost last, in fixed storage: a text's layout allocates
// nothing. No game text nests this deep; a tag past it shows as text.
struct StyleStack {
  static constexpr std::size_t kDepth = 16;
  std::array<Style, kDepth + 1> styles;  // [0] is the base style
  // kinds[k] is the tag that opened styles[k + 1], hence one style more than kinds.
  std::array<char, kDepth> kinds;
  std::size_t open = 0;
  const Style& top() const { return styles[open]; }
};

// Writes `out` only once every digit pair has parsed. Seven characters leave alpha at 1: "#FF8000"
// gives 1, 128/255 = 0.502, 0, 1.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  std::array<float, 4> c{1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned v = 0;
    auto [p, ec] = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
    // from_chars stops at the first non-hex digit, so "1G" yields 1 without an error; only the end
    // pointer reveals it.
    if (ec != std::errc() || p != s.data() + 3 + i * 2) return false;
    c[i] = v / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ParseColor(std::string_view s, Color& out) {
  // A lone quote mark is both front and back, so the size test keeps it from being stripped.
  if (!s.empty() && s.front() == '"' && s.back() == '"' && s.size() >= 2) s = s.substr(1, s.size() - 2);
  struct Named { std::string_view name; Color c; };
  static constexpr Named kNames[] = {{"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
                                     {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}},
                                     {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
  for (const auto& n : kNames)
    if (n.name == s) return out = n.c, true;
  return ParseHexColor(s, out);
}

// Tries the tag starting at text[i] == '<'; on success applies it and returns its length.
std::size_t ApplyTag(std::string_view text, std::size_t i, StyleStack& stack) {
  std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(i + 1, close - i - 1);
  std::size_t len = close - i + 1;
  Style top = stack.top();
  // Each style is a full copy with one field replaced, so popping a tag brings back everything
  // that held before it.
  auto push = [&](char kind, Style s) -> std::size_t {
    if (stack.open == StyleStack::kDepth) return 0;
    stack.kinds[stack.open++] = kind;
    stack.styles[stack.open] = s;
    return len;
  };
  auto pop = [&](char kind) -> std::size_t {
    // Only the innermost tag can close: in "<b><i>x</b>" the "</b>" is refused and shows as text.
    if (stack.open == 0 || stack.kinds[stack.open - 1] != kind) return 0;
    --stack.open;
    return len;
  };
  if (tag == "b") return push('b', {top.size, true, top.color});
  if (tag == "/b") return pop('b');
  if (tag == "i") return push('i', top);
  if (tag == "/i") return pop('i');
  if (tag == "/size") return pop('s');
  if (tag == "/color") return pop('c');
  if (tag.starts_with("size=")) {
    std::string_view v = tag.substr(5);
    float size = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number: "20px" parses as 20 but stops short of the end and is
    // refused.
    if (ec != std::errc() || p != v.data() + v.size() || size <= 0) return 0;
    return push('s', {size, top.bold, top.color});
  }
  if (tag.starts_with("color=")) {
    Color c;
    if (!ParseColor(tag.substr(6), c)) return 0;
    return push('c', {top.size, top.bold, c});
  }
  return 0;
}

}  // namespace

// Needs i < s.size(). A malformed sequence advances i by a single byte, so the byte that broke it
// gets decoded afresh on the next call.
std::uint32_t TextMarkup::DecodeUtf8(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
  // A sequence cut off by the end of the text counts as bad; the added 1 lets a single-byte
  // character be the last one.
  if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return 0xFFFD;
  }
  // The mask drops the length bits of the lead byte. For C3 A9, C3 & 1F = 3, then (3 << 6) | 29 =
  // E9 in hex.
  std::uint32_t cp = extra == 0 ? b0 : (b0 & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b >> 6) != 2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

void TextMarkup::Parse(std::string_view text, float baseSize, bool baseBold, bool richText, std::vector<StyledChar>& out) {
  out.clear();
  StyleStack stack;
  stack.styles[0] = Style{baseSize, baseBold, {1, 1, 1, 1}};
  std::size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      if (std::size_t len = ApplyTag(text, i, stack)) {
        i += len;
        continue;
      }
    }
    std::uint32_t cp = DecodeUtf8(text, i);
    const Style& s = stack.top();
    out.push_back({cp, s.size, s.bold, s.color});
  }
}

}  // namespace wb::ui
