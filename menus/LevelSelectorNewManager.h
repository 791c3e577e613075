#pragma once
// Two pages of three cells that slide: `state` 0 shows levels 1-3, 1 shows
// 4-6, fractional while sliding. The arrows wrap round; holding the stick
// towards a focused arrow turns the page after 20 frames.
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"

namespace wb {

class Level;
namespace ui {
class Button;
class Scrollbar;
}  // namespace ui

class LevelSelectorNewManager : public Component {
 public:
  float state = 0;
  std::vector<Ref<GameObject>> lights;
  Ref<ui::Scrollbar> scroll;
  std::vector<Ref<Level>> l;
  Ref<GameObject> contents;
  Ref<ui::Button> leftArrow, rightArrow, exit;
  float canPass = 2;     // timerArrow count (0.1 a frame) before the stick turns the page
  float timerArrow = 0;
  float slideSpeed = 1.5f;  // state units per second

  void LeftArrow();
  void RightArrow();
  Routine paulativeMove(float target);
  void UpdateArrow();
  void SelectCursos(int levelId);
  void UpdateLeftArrowNavigation(int levelId);
  void UpdateRighttArrowNavigation(int levelId);
  Level* Cell(int levelId) const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Slide(float target, int focus);
  RoutineId slide_ = 0;
};

}  // namespace wb
