/*
 * An item finds its record by the number its object is named with, so Init has to run after the
 * naming. Init copies price, amount and icon from the profile; Update then keeps the amount and
 * the gold-short look current, while the price stays as Init read it. OnClick takes the gold, adds
 * one power-up and leaves the new amount for Update to show.
 */
#include "shop/ShopPowerUps.h"

#include <charconv>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "shop/ShopManager.h"

namespace wb {

namespace {
// Null covers a missing profile, the -1 of a failed parse and ids past the table's end. The sign
// is tested before the cast, which would turn -1 into a huge index.
const PowerUps_Manager* Record(int id) {
  Game_Manager* profile = Game_Manager::instance;
  if (!profile || id < 0 || static_cast<std::size_t>(id) >= profile->powerUps.size()) return nullptr;
  return &profile->powerUps[static_cast<std::size_t>(id)];
}
}  // namespace

void ShopPowerUps::Init() {
  const std::string& name = gameObject()->name();
  int parsed = -1;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), parsed);
  // The whole name has to be a number: "3" gives 3, while "3x" stops early and gives -1.
  id = ec == std::errc() && p == name.data() + name.size() ? parsed : -1;
  const PowerUps_Manager* r = Record(id);
  if (!r) {
    Log::Once("ShopPowerUps.id", "shop: an item names no power-up record; it stays empty");
    return;
  }
  gold = r->price;
  if (price) price->text = std::to_string(gold);
  _amount = r->amount;
  if (amount) amount->text = std::to_string(_amount);
  if (icon && r->icon) icon->sprite = r->icon;
}

void ShopPowerUps::Start() {
  if (!source) source = GetComponent<AudioSource>();
}

void ShopPowerUps::Update() {
  const PowerUps_Manager* r = Record(id);
  Game_Manager* profile = Game_Manager::instance;
  if (!r || !profile) return;
  // An emptied text is refilled even when the amount has not changed.
  if (r->amount != _amount || (amount && amount->text.empty())) {
    _amount = r->amount;
    if (amount) amount->text = std::to_string(_amount);
  }
  short_ = profile->gold < gold;
  if (goldHolder && (short_ ? sNotMoney : sNormal)) goldHolder->sprite = short_ ? sNotMoney : sNormal;
  if (amountHolder) amountHolder->color = short_ ? notMoney : normal;
}

void ShopPowerUps::OnClick() {
  Game_Manager* profile = Game_Manager::instance;
  const PowerUps_Manager* r = Record(id);
  if (!profile || !r) return;
  ShopManager* shop = GetComponentInParent<ShopManager>();
  // Compares the gold of this moment; short_ is only as fresh as the last Update.
  if (profile->gold < gold) {
    if (Engine::Current().scenes().activeSceneName() != "MainMenu") return;
    if (shop && shop->openWindow && shop->NotenoughtMoney) shop->openWindow(shop->NotenoughtMoney.get(), gameObject());
    return;
  }
  profile->AddGold(-gold);
  profile->AddPowerUps(static_cast<std::size_t>(id), 1);
  if (shop && shop->spend) shop->spend(r->name);
  if (profile->sound && source && clip) source->PlayOneShot(clip);
}

}  // namespace wb
