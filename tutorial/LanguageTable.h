#pragma once
// One two-column text table of assets/lang/ (English,Spanish on each line),
// read the way LenguageManager reads a screen's table, for the texts that
// code builds: each is looked up by its English text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

struct LanguageTable {
  std::string file;
  std::vector<std::string> english, spanish;  // the columns, line by line

  // A table over this is refused like one that cannot be read.
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;

  // assets/lang/<file>; an empty table (and one log line) when it cannot be read.
  static LanguageTable Load(std::string_view file);
  // The table's whole text; empty (and one log line) when it cannot be read.
  static std::string ReadText(std::string_view file);

  // The English and Spanish forms of the line whose English is `text`; the
  // text itself in both (and one log line) when no line holds it.
  std::pair<std::string, std::string> Find(std::string_view text) const;
  // `text` in the language asked for.
  std::string In(bool inEnglish, std::string_view text) const;
};

// `text` of `file` in the profile's language (English without a profile).
std::string Say(std::string_view file, std::string_view text);

}  // namespace wb
