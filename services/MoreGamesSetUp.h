#pragma once
// Controller and touch navigation of the more-games panel: the cells form a
// column under the exit control, the focused cell is scrolled into view, and
// a touch or a held mouse button focuses the cell under the scroll position.
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace wb {

namespace ui {
class Button;
class Scrollbar;
}  // namespace ui

class MoreGamesSetUp : public Component {
 public:
  Ref<GameObject> content;  // holder of the cells
  float speed = 2;
  std::vector<Ref<ui::Button>> buttons;  // the cells' buttons, once built
  Ref<ui::Button> exit;
  Ref<ui::Scrollbar> scroll;  // 1 at the top, 0 at the bottom
  float actualIndex = 0;      // the focused cell
  float i = 0;                // the cell under the scroll position

  // Opening the panel puts its list back at the top.
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void LinkCells();
};

}  // namespace wb
