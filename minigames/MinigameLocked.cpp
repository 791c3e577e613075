/*
 * Fills the locked window for one minigame and serves its two offers. Init must run first: it
 * writes the texts and stores the opening level for LaunchLevel and the minigame's table entry for
 * Purchase. Update keeps the gold text current by itself.
 */
#include "minigames/MinigameLocked.h"

#include <string>

#include "minigames/Minigame.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "shop/ADManager.h"

namespace wb {

void MinigameLocked::Init(int level, int price, int levelManager) {
  // The `level` passed in is a selector position, not a level number: position 5 becomes level 3
  // with two stars. Using the same rule as the selector keeps the text in line with the real
  // unlock condition.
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
  // The text is rebuilt only when the amount changes; shownGold_ starts at -1, so a balance of 0
  // is still written the first time.
  if (!Gold || !profile || shownGold_ == profile->gold) return;
  shownGold_ = profile->gold;
  Gold->text = std::to_string(profile->gold);
}

void MinigameLocked::LaunchLevel() {
  Game_Manager* profile = Game_Manager::instance;
  const int index = levelIndex - 1;
  if (!profile || index < 0 || index >= static_cast<int>(profile->levels.size())) return;
  // The opening level may itself still be locked, and then the button does nothing.
  if (!profile->levels[static_cast<std::size_t>(index)].isUnlock) return;
  Engine::Current().scenes().LoadScene("Level_" + std::to_string(levelIndex));
}

void MinigameLocked::Purchase() {
  // One video buys one play: the minigame stays locked.
  Game_Manager* profile = Game_Manager::instance;
  if (!ADManager::instance || !profile) {
    Log::Once("MinigameLocked.video", "no rewarded-video controller or profile; the video offer does nothing");
    return;
  }
  if (levelInManager < 0 || levelInManager >= static_cast<int>(profile->levels.size())) {
    Log::Once("MinigameLocked.entry", "locked window without a level-table entry; the video offer does nothing");
    return;
  }
  // The entry's scene name goes along with the request; isUnlock is left untouched here.
  ADManager::instance->Display_Minigame_Reward(profile->levels[static_cast<std::size_t>(levelInManager)].LevelName);
}

}  // namespace wb
