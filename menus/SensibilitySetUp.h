#pragma once
// A row of aiming-sensitivity steps: step k is 0.25 k + 0.25. Each step
// button is named by its number; a choice is stored at once.
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui {
class Button;
}

class SensibilitySetUp : public Component {
 public:
  std::vector<Ref<ui::Button>> fills;  // the step buttons below it
  float actualSensibility = 1;
  Ref<GameObject> actualButton;
  int index = 3;
  std::vector<Ref<ui::Button>> onUp, onDown;  // buttons whose up / down neighbour is the chosen step

  static float SensitivityOf(int step) { return 0.25f * static_cast<float>(step) + 0.25f; }
  static int StepOf(float sensitivity);  // halves to the even step

  void ChangeSensibility(ui::Button* button);

  void Start() override;

 private:
  void UpdateFills();
  static int NumberOf(const GameObject& button);
};

}  // namespace wb
