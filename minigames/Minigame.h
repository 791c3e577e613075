#pragma once
// One button of the minigame selector: the minigame's picture, name and best
// stars, a lock until the stars of its level open it. Clicked open, it plays
// the minigame; clicked locked, it opens the locked window.
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui { class Image; }

// Which level opens the minigame at a selector position, and with how many stars.
struct UnlockRule {
  int level = 1;            // one-based number of the opening level
  bool threeStars = false;  // 3 stars needed; else 2 or more
  static UnlockRule For(int position);
};

class Minigame : public Component {
 public:
  int ID = 1;        // position in the selector, 1..12
  int levelID = 0;   // the minigame's entry in the level table
  int price = 10000;
  std::vector<Ref<GameObject>> starsHolder;
  Ref<GameObject> emptyStars;
  int starsAmount = 0;
  Ref<ui::Image> icon;
  Ref<GameObject> textholder;
  Ref<GameObject> lockHolder;
  bool isLocked = true;
  bool isComplete = false;
  bool ThreeStars = false;
  int i = 0;
  int lID = 1;
  Ref<GameObject> minigameLocked;  // the selector's locked window

  void AskIfUnlocked();
  void OnClick();

  void Start() override;
  void Update() override;

 private:
  void ReadEntry();
};

}  // namespace wb
