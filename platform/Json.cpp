#include "platform/Json.h"

namespace wb {

bool JsonText::Parse(std::string_view text, Json& out, std::string* error) {
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    if (error) *error = "not valid JSON";
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace wb
