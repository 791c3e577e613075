#pragma once
// JSON records both ways (nlohmann::json), read one way: a record maps with
// the library's own type mapping (NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT,
// or a from_json that takes each key with value(key, default) where the file's
// shape differs from the record's). A missing key keeps the record's default;
// a key of the wrong kind rejects the text. Vectors are arrays of numbers.
// Nothing here throws: bad text gives false and a reason.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

  // Outside numbers, bounded (for from_json readers). The number `v` in
  // [lo, hi]; outside it, the nearer end, after one log line naming `where`
  // and `key`. Read as a double first, so 1e30 is never cast into an int or a
  // float. A value that is not a number throws: the file is refused.
  template <class T>
  static T Clamped(const Json& v, std::string_view key, T lo, T hi, std::string_view where) {
    if (!v.is_number()) throw std::invalid_argument(std::string(where) + " " + std::string(key) + " is not a number");
    const double d = v.get<double>();
    if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) return static_cast<T>(d);
    const T out = d < static_cast<double>(lo) ? lo : hi;
    LogClamped(where, key, v.dump(), static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(out));
    return out;
  }
  // The number under `key`, clamped as above; absent: `fallback`.
  template <class T>
  static T Clamped(const Json& j, const char* key, T lo, T hi, T fallback, std::string_view where) {
    auto it = j.find(key);
    return it == j.end() ? fallback : Clamped<T>(*it, key, lo, hi, where);
  }
  // A point under `key` with every coordinate clamped to [lo, hi]; absent: `fallback`.
  template <glm::length_t N>
  static glm::vec<N, float> ClampedPoint(const Json& j, const char* key, float lo, float hi,
                                         glm::vec<N, float> fallback, std::string_view where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_array() || it->size() != static_cast<std::size_t>(N))
      throw std::invalid_argument(std::string(where) + " " + key + " must be a list of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (glm::length_t i = 0; i < N; ++i) v[i] = Clamped<float>(it->at(static_cast<std::size_t>(i)), key, lo, hi, where);
    return v;
  }
  // The list under `key` (absent: `fallback`); one of more than `max` entries
  // throws, so a file asking for 10,000 of something is refused, not built.
  template <class T>
  static std::vector<T> List(const Json& j, const char* key, std::size_t max, const std::vector<T>& fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_array() && it->size() > max)
      throw std::invalid_argument(std::string(key) + " lists " + std::to_string(it->size()) + ", at most " +
                                  std::to_string(max));
    return it->get<std::vector<T>>();
  }
  static void LogClamped(std::string_view where, std::string_view key, std::string_view value, double lo, double hi,
                         double used);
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
