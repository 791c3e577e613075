#pragma once
// The reward panel of an archery level's win screen: the two minigames the
// level opens, and, when this win opens one or both, the announcement with
// a shine while their pictures turn from the locked to the unlocked tint.
// The win screen's scores and buttons wait until it is over (4 s).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Template.h"

namespace wb {

namespace ui { class Button; class Image; class Text; }

class MinigameReward : public Component {
 public:
  Ref<GameObject> rewardHolder;
  Ref<ui::Text> rewardText;
  // Table entries of the minigames this level opens with 2 and with 3 stars;
  // -1: those at selector positions 2n - 1 and 2n for the scene "Level_n".
  int reward1ID = -1, reward2ID = -1;
  std::string playButton = "BOTON JUGAR", menuButton = "BOTON MENU";  // the win screen's buttons
  Ref<ui::Image> minigame1, minigame2;
  Template shine;
  Ref<GameObject> shineHolder;
  Ref<GameObject> goreward1Lock, goreward1Unlock, goreward2Lock, goreward2Unlock;
  Color locked{0.2f, 0.2f, 0.25f, 1}, unlocked{1, 1, 1, 1};
  bool reward1Unlock = false, reward2Unlock = false;
  Ref<GameObject> panelTextScores;
  std::vector<Ref<ui::Button>> buttons;
  bool canContinue = false;
  float x = 0;
  bool Once = true;
  int stars = 0;  // the level's stars at the win, read when the panel first runs

  // The announcement for `s` stars and `n` new minigames.
  static std::string Announcement(bool english, int s, int n);
  void UnlockMinigame(int name);
  // Fills the reward entries left at -1; false when this level opens no minigame.
  bool ResolveRewards();

  void Start() override;
  void Update() override;

 private:
  Routine TimeToContinue();
};

}  // namespace wb
