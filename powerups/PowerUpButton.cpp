/*
 * Keeps one power-up button in step with the player's profile and turns a press into a use, a
 * purchase or an offer. Init must find the profile entry before Update does anything; from then on
 * Update polls count, use and gold, derives a face from them and calls Show only when the face or
 * the language changes. A press does not lower the owned count itself: it hands the index to
 * PowerUps, whose use functions take the unit.
 */
#include "powerups/PowerUpButton.h"

#include <charconv>

#include "common/ArcheryLinks.h"
#include "common/LevelLink.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "powerups/PowerUps.h"
#include "profile/Game_Manager.h"
#include "shop/ADManager.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

const LanguageTable& Texts() {
  static const LanguageTable table = LanguageTable::Load("powerups.txt");
  return table;
}

}  // namespace

void PowerUpButton::Init() {
  const std::string& name = gameObject()->name();
  int parsed = 0;
  // Reads the leading digits only, so "3 x" gives 3; a name that does not start with a number
  // leaves the preset power in place.
  if (std::from_chars(name.data(), name.data() + name.size(), parsed).ec == std::errc()) power = parsed;
  PowerUps_Manager* entry = PowerUps::Entry(power);
  Game_Manager* profile = Game_Manager::instance;
  if (!entry || !profile) {
    Log::Once("PowerUpButton.entry", "power-up button without a profile entry; it stays idle");
    return;
  }
  description = profile->EN ? entry->description : entry->descripcion;
  amount = entry->amount;
  price = entry->price;
  shopIcon = entry->icon;
  if (shopIcon && icon) icon->sprite = shopIcon;
  if (tDescription) tDescription->text = description;
  canStart = true;
}

void PowerUpButton::Update() {
  if (!canStart) return;
  PowerUps_Manager* entry = PowerUps::Entry(power);
  Game_Manager* profile = Game_Manager::instance;
  if (!entry || !profile) return;
  amount = entry->amount;
  isInUse = entry->inUse;
  // Texts are rebuilt only when what they show moved.
  if (tAmount && shownAmount_ != amount) tAmount->text = std::to_string(shownAmount_ = amount);
  if (inGameAmmount && inGameNoAmmount) {
    if (amount != 0 && inGameNoAmmount->activeSelf()) {
      inGameAmmount->SetActive(true);
      inGameNoAmmount->SetActive(false);
    } else if (amount == 0 && !inGameNoAmmount->activeSelf()) {
      inGameAmmount->SetActive(false);
      inGameNoAmmount->SetActive(true);
    }
  }
  // In use wins over the count. With none owned and a price of 50, 49 gold gives NoMoney and 50
  // gives Money.
  Face f = Face::Owned;
  if (isInUse)
    f = Face::InUse;
  else if (amount <= 0)
    f = profile->gold < price ? Face::NoMoney : Face::Money;
  // face_ starts as None, which is never computed here, so the first pass always draws the button.
  if (f != face_ || shownEnglish_ != profile->EN) Show(f, profile->EN);
}

void PowerUpButton::Show(Face f, bool english) {
  face_ = f;
  shownEnglish_ = english;
  const LanguageTable& texts = Texts();
  // Indexed by Face, so the order must match the enum; None has no badge.
  const ImagePtr badges[] = {nullptr, inUseSprite, NoMoney, money, enought};
  if (state && badges[static_cast<int>(f)]) state->sprite = badges[static_cast<int>(f)];
  if (tPrice) {
    switch (f) {
      case Face::InUse: tPrice->text = texts.In(english, "in use..."); break;
      case Face::NoMoney: tPrice->text = texts.In(english, "Buy Coins!"); break;
      case Face::Money: tPrice->text = std::to_string(price); break;
      default: tPrice->text = texts.In(english, "Use it!"); break;
    }
  }
  if (f == Face::NoMoney && newPrice) newPrice->text = std::to_string(price);
  if (coin) coin->SetActive(f == Face::Money);
  if (priceHolder) priceHolder->SetActive(f == Face::NoMoney);
  if (icon) {
    icon->fillAmount = 1;
    icon->color = f == Face::InUse ? inUse : initColor;
  }
}

void PowerUpButton::OoClick() {
  PowerUps* manager = PowerUps::instance;
  Game_Manager* profile = Game_Manager::instance;
  if (!manager || !profile || isInUse || !manager->canBuy) return;
  if (amount <= 0) {
    if (isInGame) {
      // The video pays one, uses it at once and blocks the window's buttons.
      if (ADManager::instance)
        ADManager::instance->RewardPower(power);
      else
        Log::Once("PowerUpButton.video", "no rewarded-video controller; the video offer does nothing");
      return;
    }
    if (profile->gold < price) {
      manager->OpenShop(gameObject());
      return;
    }
    // The bought unit is credited first because ActivatePowerup takes it from the profile: the
    // count goes from 0 to 1 and, once used, back to 0.
    profile->AddPowerUps(static_cast<std::size_t>(power), 1);
    profile->AddGold(-price);
  }
  manager->ActivatePowerup(power);
  // Blocks further presses until PowerUps::Update sees the level with no open window.
  manager->canBuy = false;
  if (LevelLink* level = ArcheryLinks::Level()) level->CloseWindow();
}

}  // namespace wb
