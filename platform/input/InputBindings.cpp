/*
 * Resolves a slot to one key list inside an InputConfig and reads or edits the first key there of
 * the slot's device kind. Set settles conflicts across the slots it is given, Save stores what Get
 * reports, and Load replays stored keys through Set, so they meet the same conflict rules as live
 * changes. The only state is the caller's config and the Prefs store.
 */
#include "platform/input/InputBindings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace wb::bindings {

namespace {

std::vector<KeyCode>* KeysOf(InputConfig& config, const Slot& slot) {
  if (slot.side == 0) {
    for (ButtonConfig& b : config.buttons)
      if (b.name == slot.entry) return &b.keys;
    return nullptr;
  }
  for (AxisConfig& a : config.axes)
    if (a.name == slot.entry) return slot.side > 0 ? &a.positive : &a.negative;
  return nullptr;
}

KeyCode FirstOfKind(const std::vector<KeyCode>& keys, bool controller) {
  for (KeyCode k : keys)
    if (IsControllerKey(k) == controller) return k;
  return KeyCode::None;
}

// Overwrites in place, so the list keeps its order; a list without a key of this kind gains one at
// the end while there is room.
void ReplaceFirstOfKind(std::vector<KeyCode>& keys, bool controller, KeyCode key) {
  for (KeyCode& k : keys)
    if (IsControllerKey(k) == controller) {
      k = key;
      return;
    }
  if (keys.size() < InputConfig::kMaxKeys) keys.push_back(key);
}

}  // namespace

bool IsControllerKey(KeyCode key) { return static_cast<int>(key) >= static_cast<int>(KeyCode::JoystickButton0); }

int GroupOf(std::string_view entry) { return entry == "Submit" || entry == "Cancel" ? 0 : 1; }

KeyCode Get(const InputConfig& config, const Slot& slot) {
  auto* keys = KeysOf(const_cast<InputConfig&>(config), slot);
  return keys ? FirstOfKind(*keys, slot.controller) : KeyCode::None;
}

std::optional<Slot> Set(InputConfig& config, const Slot& slot, KeyCode key, const std::vector<Slot>& among) {
  std::vector<KeyCode>* mine = KeysOf(config, slot);
  if (!mine || key == KeyCode::None || IsControllerKey(key) != slot.controller) return std::nullopt;
  const KeyCode old = FirstOfKind(*mine, slot.controller);
  if (old == key) return std::nullopt;
  std::optional<Slot> from;
  for (const Slot& other : among) {
    // Menu and play may share a key: by default Submit and Fire1 both hold joystick button 0.
    if (other.controller != slot.controller || GroupOf(other.entry) != GroupOf(slot.entry)) continue;
    if (other.entry == slot.entry && other.side == slot.side) continue;
    std::vector<KeyCode>* keys = KeysOf(config, other);
    if (!keys || std::find(keys->begin(), keys->end(), key) == keys->end()) continue;
    // Must be read before the erase, which removes the evidence.
    const bool wasFirst = FirstOfKind(*keys, slot.controller) == key;
    std::erase(*keys, key);
    // Binding Fire1 (left ctrl) to left alt turns Fire2's default list into left ctrl, mouse 1,
    // joystick button 1.
    if (!from && wasFirst && old != KeyCode::None && std::find(keys->begin(), keys->end(), old) == keys->end())
      keys->insert(keys->begin(), old);
    if (!from) from = other;
  }
  // The key may already sit further down this list; erasing it first avoids a duplicate. The old
  // key differs, so it is still there to be replaced.
  std::erase(*mine, key);
  ReplaceFirstOfKind(*mine, slot.controller, key);
  return from;
}

std::string StoreKey(const Slot& slot) {
  std::string key = "binding." + slot.entry;
  if (slot.side != 0) key += slot.side > 0 ? "+" : "-";
  return key + (slot.controller ? ".pad" : ".keys");
}

void Save(const InputConfig& config, const InputConfig& defaults, const std::vector<Slot>& slots) {
  for (const Slot& s : slots) {
    const KeyCode now = Get(config, s);
    if (now == Get(defaults, s))
      Prefs::DeleteKey(StoreKey(s));
    else
      Prefs::SetString(StoreKey(s), KeyName(now));
  }
}

InputConfig Load(const InputConfig& defaults, const std::vector<Slot>& slots) {
  InputConfig config = defaults;
  for (const Slot& s : slots) {
    const std::string key = StoreKey(s);
    if (!Prefs::HasKey(key)) continue;
    const std::string name = Prefs::GetString(key);
    const KeyCode k = KeyFromName(name);
    if (k == KeyCode::None || IsControllerKey(k) != s.controller || !KeysOf(config, s)) {
      Log::Warn("stored binding {} = '{}' is not a {} key; the default stays", key, name,
                s.controller ? "controller" : "keyboard or mouse");
      Prefs::DeleteKey(key);
      continue;
    }
    // After a saved swap, the first Set already moves both keys and the second finds nothing to
    // change.
    Set(config, s, k, slots);
  }
  return config;
}

}  // namespace wb::bindings
