#pragma once
// The typed values a settings store keeps; shared by its backends. A stored
// row is outside data: DecodeStoreRow decides whether it is a value at all.
#include <climits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct StoreValue {
  enum class Kind { Int = 0, Float = 1, String = 2 };
  Kind kind = Kind::Int;
  long long i = 0;
  double f = 0;
  std::string s;

  bool operator==(const StoreValue&) const = default;
};

using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// Writes not yet on disk: a key maps to its new value, or to nothing when it
// was deleted. `clearAll` drops every row before the keys are written.
struct StoreChanges {
  bool clearAll = false;
  std::map<std::string, std::optional<StoreValue>, std::less<>> keys;

  bool empty() const { return !clearAll && keys.empty(); }
  // Folds changes made after these into these: the newer value of a key wins.
  void Absorb(StoreChanges&& newer) {
    if (newer.clearAll) {
      clearAll = true;
      keys.clear();
    }
    for (auto& [k, v] : newer.keys) keys.insert_or_assign(k, std::move(v));
  }
};

// One row as the file holds it, before it is trusted. Column types follow the
// file's own (a damaged or hand-edited file may hold anything anywhere).
struct StoreRow {
  enum class Type { Null, Integer, Real, Text, Blob };
  Type keyType = Type::Null, kindType = Type::Null, ivalType = Type::Null, fvalType = Type::Null,
       svalType = Type::Null;
  std::string_view key;
  long long kind = 0;
  long long ival = 0;
  double fval = 0;
  std::string_view sval;
};

// The row's value, or nothing when the row is not one: a key that is not
// text, an unknown kind, or a value column of the wrong type (text where a
// number belongs). An int kind takes only an integer, a float kind an integer
// or a real (`fval` holds it as a double either way), a string kind only text.
inline std::optional<StoreValue> DecodeStoreRow(const StoreRow& row) {
  using T = StoreRow::Type;
  if (row.keyType != T::Text || row.kindType != T::Integer) return std::nullopt;
  StoreValue v;
  switch (row.kind) {
    case 0:
      if (row.ivalType != T::Integer) return std::nullopt;
      v.kind = StoreValue::Kind::Int;
      v.i = row.ival;
      return v;
    case 1:
      if (row.fvalType != T::Real && row.fvalType != T::Integer) return std::nullopt;
      v.f = row.fval;  // an integer column reads as its number
      v.kind = StoreValue::Kind::Float;
      return v;
    case 2:
      if (row.svalType != T::Text) return std::nullopt;
      v.kind = StoreValue::Kind::String;
      v.s = std::string(row.sval);
      return v;
    default:
      return std::nullopt;
  }
}

// A stored 64-bit integer read as an int: out-of-range values stop at the ends
// instead of wrapping (2^31 is INT_MAX, not INT_MIN).
inline int ClampToInt(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace wb
