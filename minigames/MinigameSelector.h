#pragma once
// The minigame selector of the main menu: twelve buttons on three pages of
// four, page arrows (also turned by the stick after the focus has rested on
// them), page lights, and the player's gold counting to its new value.
// Coming back from a minigame it opens on that minigame's page and button.
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui {
class Button;
class Scrollbar;
class Text;
class RectTransform;
}  // namespace ui

class MinigameSelector : public Component {
 public:
  float state = 0;  // 0, 0.5, 1: the page; between while moving
  std::vector<Ref<GameObject>> lights;
  Ref<ui::Scrollbar> scroll;
  std::vector<Ref<ui::Button>> l;
  Ref<GameObject> contents;
  Ref<ui::Button> leftArrow, rightArrow;
  Ref<GameObject> exit;
  Ref<GameObject> minigameLocked;
  Ref<ui::Text> gold;
  float canPass = 30;
  float timerArrow = 0;
  int money = 0;
  bool change = false;
  int nextToSelect = 0;
  float timer = 0;
  bool usable = true;
  float pageWidth = 1600;  // canvas units between two pages of `contents` (state 0.5 apart)

  void LeftArrow();
  void RightArrow();
  void SelectCursos(int e);
  void UpdateArrow();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine MoneyCount();
  Routine paulativeMove(float newState);
  void StickPaging();
  void Place();
  ui::Button* ButtonAt(int position) const;
  void Collect();  // the buttons under `contents`, once they are there
  // The minigames of the table past the selector's cells (the cannon) open
  // by the rule a cell at their position would follow; they are then played
  // from a result window's "another minigame".
  void OpenPastTheCells();
  int shownMoney_ = -1;
};

}  // namespace wb
