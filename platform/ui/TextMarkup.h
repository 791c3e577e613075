#pragma once
// Rich-text markup of UI texts: <b>..</b>, <size=N>..</size>,
// <color=#RRGGBB[AA]>..</color> (or a colour name), <i>..</i> (accepted, drawn
// upright). Tags nest; a tag it does not know, or an unmatched closing tag,
// is kept as plain text. Text is UTF-8.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace wb::ui {

struct StyledChar {
  std::uint32_t codepoint = 0;
  float size = 14;
  bool bold = false;
  Color color{1, 1, 1, 1};  // multiplies the text's colour
};

struct TextMarkup {
  // Appends the visible characters of `text` to `out` (cleared first).
  static void Parse(std::string_view text, float baseSize, bool baseBold, bool richText, std::vector<StyledChar>& out);
  // Next code point of UTF-8 text at `i` (advanced); U+FFFD for a bad byte.
  static std::uint32_t DecodeUtf8(std::string_view text, std::size_t& i);
};

}  // namespace wb::ui
