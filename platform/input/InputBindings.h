#pragma once
// The player's own bindings over the input table. A slot is one named button
// (or one side of a named axis) on one kind of device: keyboard and mouse, or
// controller. Its binding is the first key of that kind in the entry's list.
// Binding a key takes it away from every other action of the same group (menu
// or play) and kind; the first that had it as its binding gets the slot's old key, so
// no two actions ever share a key without the player seeing the swap.
// Stored per user as one store key per slot ("binding.Fire1.keys" = "left ctrl");
// a damaged or unknown stored entry is dropped for the default with one log line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputConfig.h"

namespace wb::bindings {

struct Slot {
  std::string entry;   // a button or axis of the table
  int side = 0;        // 0 a button; +1 / -1 the positive / negative side of an axis
  bool controller = false;
  bool operator==(const Slot&) const = default;
};

bool IsControllerKey(KeyCode key);
// 0 for the menu's own buttons (Submit, Cancel), 1 for play.
int GroupOf(std::string_view entry);
KeyCode Get(const InputConfig& config, const Slot& slot);
// Binds `key` (of the slot's kind) to the slot, taking it from the others of
// `among` (the actions the player sees); the slot it was taken from, if any.
std::optional<Slot> Set(InputConfig& config, const Slot& slot, KeyCode key, const std::vector<Slot>& among);
std::string StoreKey(const Slot& slot);

// Every slot of `slots` whose binding differs from `defaults` is written; the others deleted.
void Save(const InputConfig& config, const InputConfig& defaults, const std::vector<Slot>& slots);
// `defaults` with the stored bindings of `slots` applied in order.
InputConfig Load(const InputConfig& defaults, const std::vector<Slot>& slots);

}  // namespace wb::bindings
