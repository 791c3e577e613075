/*
 * Looks up two levels' reward pictures in the profile's table and puts them on the reward panel's
 * images, once at the start; without a panel, a profile or resolved rewards the images stay as
 * they are.
 */
#include "minigames/FixImage.h"

#include "minigames/MinigameReward.h"
#include "platform/ui/Image.h"
#include "profile/Game_Manager.h"

namespace wb {

void FixImage::Start() {
  if (!mini) mini = GetComponentInChildren<MinigameReward>(true);
  Game_Manager* profile = Game_Manager::instance;
  if (!mini || !profile || !mini->ResolveRewards()) return;
  auto picture = [profile](int index) -> ImagePtr {
    if (index < 0 || index >= static_cast<int>(profile->levels.size())) return nullptr;
    return profile->levels[static_cast<std::size_t>(index)].rewardImage.get();
  };
  if (mini->minigame1) mini->minigame1->sprite = picture(mini->reward1ID);
  if (mini->minigame2) mini->minigame2->sprite = picture(mini->reward2ID);
}

}  // namespace wb
