/*
 * Reads the cross-promotion list: the Item overload passes each array entry to the CrossPromoItem
 * overload, and an exception from one entry ends the whole read.
 */
#include "profile/ProfileRecords.h"

#include <stdexcept>

namespace wb {

namespace {
void ReadString(const Json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

void from_json(const Json& j, CrossPromoItem& out) {
  if (!j.is_object()) throw std::invalid_argument("a cross-promotion entry must be an object");
  ReadString(j, "game", out.game);
  ReadString(j, "urlIcon", out.urlIcon);
  ReadString(j, "urlPlayStore", out.urlPlayStore);
}

void from_json(const Json& j, Item& out) {
  if (!j.is_object()) throw std::invalid_argument("the cross-promotion list must be an object");
  // Cleared before the entries are read, so if the third one throws, `out` holds the first two and
  // not its former list.
  out.crossItems.clear();
  auto it = j.find("crossItems");
  if (it == j.end()) return;
  if (!it->is_array()) throw std::invalid_argument("crossItems must be an array");
  for (const Json& e : *it) out.crossItems.push_back(e.get<CrossPromoItem>());
}

}  // namespace wb
