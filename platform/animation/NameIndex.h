#pragma once
// Names to their indices (0, 1, 2 ... in the order added), for a controller's
// states and parameters, which the game looks up by name every frame
// (SetBool("isHitting", ...)). A name's length and its first and last eight
// bytes pick a slot of a small open table; for names of up to sixteen bytes
// they are the whole name, so a lookup compares three words and no string.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class NameIndex {
 public:
  // The new name's index, or -1 when the name is there already.
  int Add(std::string_view name);
  // -1 when absent.
  int Find(std::string_view name) const {
    if (slots_.empty()) return -1;
    const Key key = KeyOf(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t s = SlotOf(key, mask);; s = (s + 1) & mask) {
      const Slot& slot = slots_[s];
      if (slot.index < 0) return -1;
      if (slot.key == key && (name.size() <= kWholeName || SameLongName(slot.index, name))) return slot.index;
    }
  }
  int size() const { return static_cast<int>(names_.size()); }

 private:
  struct Key {
    std::uint64_t head = 0, tail = 0;
    std::uint64_t size = 0;
    bool operator==(const Key&) const = default;
  };
  struct Slot {
    Key key;
    int index = -1;  // -1: empty
  };
  static constexpr std::size_t kWholeName = 16;  // up to this length the key is the name

  template <class T>
  static std::uint64_t Load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  // Two loads that overlap cover any length from 4 to 16; below 4, three
  // bytes (first, middle, last) do.
  static Key KeyOf(std::string_view name) {
    const char* p = name.data();
    const std::size_t n = name.size();
    if (n >= 8) return {Load<std::uint64_t>(p), Load<std::uint64_t>(p + n - 8), n};
    if (n >= 4) return {Load<std::uint32_t>(p), Load<std::uint32_t>(p + n - 4), n};
    if (n == 0) return {};
    return {Load<std::uint8_t>(p) | Load<std::uint8_t>(p + n / 2) << 8 | Load<std::uint8_t>(p + n - 1) << 16, 0, n};
  }
  static std::size_t SlotOf(const Key& k, std::size_t mask) {
    const std::uint64_t h = (k.head ^ (k.tail * 0x9E3779B97F4A7C15ull) ^ k.size) * 0xD6E8FEB86659FD93ull;
    return static_cast<std::size_t>(h >> 32) & mask;
  }
  void Place(const Key& key, int index);
  [[gnu::noinline]] bool SameLongName(int index, std::string_view name) const;

  std::vector<Slot> slots_;  // a power of two, at most a quarter full
  std::vector<std::string> names_;
};

}  // namespace wb
