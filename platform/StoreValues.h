#pragma once
// The typed values a settings store keeps; shared by its backends.
#include <map>
#include <string>

namespace wb {

struct StoreValue {
  enum class Kind { Int = 0, Float = 1, String = 2 };
  Kind kind = Kind::Int;
  long long i = 0;
  double f = 0;
  std::string s;
};

using StoreValues = std::map<std::string, StoreValue, std::less<>>;

}  // namespace wb
