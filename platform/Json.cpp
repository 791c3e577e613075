/*
 * Does the loading, parsing and logging that the header's templates build on: ReadFile there takes
 * text from ReadText, passes it on to Parse, and reports a failure of either through LogUnread.
 */
#include "platform/Json.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace wb {

bool JsonText::Parse(std::string_view text, Json& out, std::string* error) {
  // With exceptions off, the library marks bad text by returning a discarded value, so out is
  // assigned only after a good parse.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  out = std::move(parsed);
  return true;
}

bool JsonText::ReadText(const std::filesystem::path& file, std::string& out, std::string* error, std::size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot be opened";
    return false;
  }
  std::error_code ec;
  // The size is read before ec is tested; a size that cannot be read skips the limit, and exactly
  // maxBytes still passes.
  if (maxBytes > 0 && std::filesystem::file_size(file, ec) > maxBytes && !ec) {
    if (error) *error = "larger than " + std::to_string(maxBytes / 1024) + " KiB";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  out = std::move(text).str();
  return true;
}

void JsonText::LogUnread(const std::filesystem::path& file, std::string_view what, std::string_view reason,
                         std::string_view instead) {
  Log::Error("{} {}: {}; using {}", what, file.string(), reason, instead);
}

void JsonText::LogClamped(std::string_view where, std::string_view key, std::string_view value, double lo, double hi,
                          double used) {
  Log::Warn("{}: {} is {}, outside {}..{}; using {}", where, key, value, lo, hi, used);
}

}  // namespace wb
