/*
 * Connects the rewarded-video controller to the level's power-ups, the analytics and the house
 * video's cards. Wire does the connecting and runs both when a backend is installed and when the
 * controller is ensured, so the two may happen in either order. Wiring again just assigns the same
 * callbacks.
 */
#include "scenes/ShopObjects.h"

#include <array>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ads/HouseVideoBackend.h"
#include "powerups/PowerUps.h"
#include "services/AnalyticsEvents.h"
#include "shop/ADManager.h"
#include "tutorial/LanguageTable.h"

namespace wb {

namespace {

struct HouseCardTurn {
  unsigned next = 0;
};

// Each showing advertises another part of the game, in turn.
HouseCard NextCard() {
  static constexpr std::array<std::array<const char*, 2>, 3> kCards{{
      {"MINIGAMES", "Win a level with 2 or 3 stars to open a minigame."},
      {"POWER-UPS", "Gravity lifts every zombie off the ground. The ninja and the archers fight beside you."},
      {"HEADSHOTS", "An arrow in the head pays double gold. Pop the balloons for arrows."},
  }};
  unsigned& turn = Engine::Current().State<HouseCardTurn>().next;
  // Shows cards 0, 1, 2, then 0 again. The English lines double as lookup keys for ads.txt, so a
  // change here needs the same change there.
  const auto& c = kCards[turn++ % kCards.size()];
  HouseCard card;
  card.title = Say("ads.txt", c[0]);
  card.line = Say("ads.txt", c[1]);
  card.countdown = Say("ads.txt", "Reward in {} s");
  card.close = Say("ads.txt", "CLOSE");
  return card;
}

bool ActivateInLevel(int i) {
  PowerUps* manager = PowerUps::instance;
  // Outside a level there is no manager; false tells the caller that nothing was activated.
  if (!manager) return false;
  manager->ActivatePowerup(i);
  manager->canBuy = false;
  return true;
}

void Wire(ADManager& ads) {
  ads.activatePowerup = ActivateInLevel;
  ads.adView = [](std::string_view name) {
    if (AnalyticsEvents::instance) AnalyticsEvents::instance->AdView(name);
  };
  // The cards belong to the backend, so a newly installed one must be wired again. A backend of
  // another type is left alone.
  if (auto* house = dynamic_cast<HouseVideoBackend*>(&RewardedVideo::Get().backend())) house->card = NextCard;
}

}  // namespace

void InstallHouseVideo(const AdsOptions& options) {
  RewardedVideo::Get().Use(std::make_unique<HouseVideoBackend>(options));
  if (ADManager::instance) Wire(*ADManager::instance);
}

ADManager* EnsureAdManager() {
  ADManager* ads = ADManager::instance.get();
  if (!ads)
    if (GameObject* g = GameObject::Find("ADManager")) ads = g->GetComponent<ADManager>();
  if (!ads) ads = GameObject::Create("ADManager")->AddComponent<ADManager>();
  Wire(*ads);
  return ads;
}

}  // namespace wb
