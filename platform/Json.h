#pragma once
// JSON records both ways (nlohmann::json). Parse() never throws: bad text gives
// false and a reason.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace wb {

using Json = nlohmann::json;

struct JsonText {
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);
  // Fills a record with from_json defined for it; false (record untouched) on bad text or shape.
  template <class T>
  static bool ParseInto(std::string_view text, T& out, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    try {
      T value = j.get<T>();
      out = std::move(value);
      return true;
    } catch (const std::exception& e) {
      if (error) *error = e.what();
      return false;
    }
  }
};

}  // namespace wb
