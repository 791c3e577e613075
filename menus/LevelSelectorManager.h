#pragma once
// The level selector's pages of ten cells (two rows of five): the arrows turn
// the page, the scroll bar follows it smoothly, lights show it, and every
// cell gets explicit controller neighbours. Holds the locked-level window.
#include <vector>

#include "platform/Component.h"

namespace wb {

class Level;
namespace ui {
class Button;
class Scrollbar;
}  // namespace ui

class LevelSelectorManager : public Component {
 public:
  Ref<ui::Scrollbar> scrollbar;
  float position1 = 0, position2 = 0.5f, position3 = 1;  // scroll values of pages 0, 1, 2
  Ref<ui::Button> right, left, exit;
  Ref<GameObject> light1, light2, light3;
  Ref<GameObject> contents;  // holder of the level buttons
  Ref<GameObject> lockedLevel;
  float speed = 1;
  int index = 0;       // page 0..2
  int lastPage = 2;    // highest page with cells
  std::vector<Ref<Level>> l;
  int lateIndex = 0;
  bool dontSwitch = true;

  void NextPage();
  void RePage();
  void SelectCursos(int levelId);
  void UpdateLeftArrowNavigation(int levelId);
  void UpdateRighttArrowNavigation(int levelId);
  // The cell of level k (the last in hierarchy order), or null.
  Level* Cell(int levelId) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Collect();
  void WireCells();
  void SetArrows(int a, int b) {
    UpdateLeftArrowNavigation(a);
    UpdateRighttArrowNavigation(b);
    UpdateExitNavigation(a);
  }
  // The exit leads back into the page shown (its first cell) and to both arrows,
  // so a controller that reached it is not stuck there.
  void UpdateExitNavigation(int levelId);
  float PagePosition() const;
  bool started_ = false;
};

}  // namespace wb
