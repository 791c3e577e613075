/*
 * Adds names to an open table searched slot by slot from the hashed one, growing it so that an
 * empty slot always ends the search.
 */
#include "platform/animation/NameIndex.h"

#include <algorithm>

namespace wb {

void NameIndex::Place(const Key& key, int index) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t s = SlotOf(key, mask);
  while (slots_[s].index >= 0) s = (s + 1) & mask;
  slots_[s] = {key, index};
}

bool NameIndex::SameLongName(int index, std::string_view name) const { return names_[index] == name; }

int NameIndex::Add(std::string_view name) {
  if (Find(name) >= 0) return -1;
  const int index = static_cast<int>(names_.size());
  names_.emplace_back(name);
  // The fifth name gives 20 > 16, so 16 slots become 32; the mask changes with the size, so all
  // names are placed again.
  if (names_.size() * 4 > slots_.size()) {
    slots_.assign(std::max<std::size_t>(16, slots_.size() * 2), Slot{});
    for (int i = 0; i < index + 1; ++i) Place(KeyOf(names_[i]), i);
  } else {
    Place(KeyOf(name), index);
  }
  return index;
}

}  // namespace wb
