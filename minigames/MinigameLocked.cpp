#include "minigames/MinigameLocked.h"

#include <string>

#include "minigames/Minigame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"

namespace wb {

void MinigameLocked::Init(int level, int price, int levelManager) {
  UnlockRule rule = UnlockRule::For(level);
  ThreeStars = rule.threeStars;
  const bool en = !Game_Manager::instance || Game_Manager::instance->EN;
  if (Level) Level->text = (en ? "LEVEL " : "NIVEL ") + std::to_string(rule.level);
  if (HowFree) {
    const std::string open = "<size=" + std::to_string(HowFree->fontSize + 2) + "><b>";
    if (en)
      HowFree->text = "With " + open + (ThreeStars ? "3 stars</b></size>.. Also you can buy it for"
                                                   : "2 or more stars</b></size>. Also you can buy it for");
    else
      HowFree->text = "Con " + open + (ThreeStars ? "3 estrellas</b></size>." : "2 o más estrellas</b></size>.");
  }
  if (Price) Price->text = std::to_string(price) + (en ? " coins" : " monedas");
  levelInManager = levelManager;
  levelIndex = rule.level;
  priceIndex = price;
}

void MinigameLocked::Update() {
  Game_Manager* profile = Game_Manager::instance;
  if (!Gold || !profile || shownGold_ == profile->gold) return;
  shownGold_ = profile->gold;
  Gold->text = std::to_string(profile->gold);
}

void MinigameLocked::LaunchLevel() {
  Game_Manager* profile = Game_Manager::instance;
  const int index = levelIndex - 1;
  if (!profile || index < 0 || index >= static_cast<int>(profile->levels.size())) return;
  if (!profile->levels[static_cast<std::size_t>(index)].isUnlock) return;
  Engine::Current().scenes().LoadScene("Level_" + std::to_string(levelIndex));
}

void MinigameLocked::Purchase() {
  // The rewarded videos are not in the game yet: without a video there is nothing to play.
  Log::Once("MinigameLocked.video", "no rewarded video to buy a play of a locked minigame; nothing happens");
}

}  // namespace wb
