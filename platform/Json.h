#pragma once
// JSON records both ways (nlohmann::json), read one way: a record maps with
// the library's own type mapping (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT,
// or a from_json that takes each key with value(key, default) where the file's
// shape differs from the record's). A missing key keeps the record's default;
// a key of the wrong kind rejects the text. Vectors are arrays of numbers.
// Nothing here throws: bad text gives false and a reason.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace wb {

using Json = nlohmann::json;

struct JsonText {
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

  // Fills a record through its from_json; false (record untouched) on bad text or shape.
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

  // The record in `file`. A missing file, one over `maxBytes` (0: no limit),
  // bad text or a bad entry: false, `out` untouched, and one log line naming
  // `what`, the file, the reason and what is used instead.
  template <class T>
  static bool ReadFile(const std::filesystem::path& file, T& out, std::string_view what,
                       std::string_view instead = "the built-in defaults", std::size_t maxBytes = 0) {
    std::string text, error;
    if (ReadText(file, text, &error, maxBytes) && ParseInto(text, out, &error)) return true;
    LogUnread(file, what, error, instead);
    return false;
  }

  static bool ReadText(const std::filesystem::path& file, std::string& out, std::string* error = nullptr,
                       std::size_t maxBytes = 0);
  // The one line a file that cannot be used leaves in the log.
  static void LogUnread(const std::filesystem::path& file, std::string_view what, std::string_view reason,
                        std::string_view instead = "the built-in defaults");
};

}  // namespace wb

// Vectors as [x, y] and [x, y, z]; another length or a non-number rejects the text.
namespace nlohmann {

template <glm::length_t N>
struct adl_serializer<glm::vec<N, float, glm::defaultp>> {
  using Vec = glm::vec<N, float, glm::defaultp>;
  static void to_json(json& j, const Vec& v) {
    j = json::array();
    for (glm::length_t i = 0; i < N; ++i) j.push_back(v[i]);
  }
  static void from_json(const json& j, Vec& v) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N))
      throw std::invalid_argument("a point must be a list of " + std::to_string(N) + " numbers");
    for (glm::length_t i = 0; i < N; ++i) v[i] = j.at(static_cast<std::size_t>(i)).get<float>();
  }
};

}  // namespace nlohmann
