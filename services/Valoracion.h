#pragma once
// The rating window: one to five stars. Four or five open the game's store
// page 0.2 s later; any rating is stored ("YaValorado") and never asked
// again, then thanks show and the window closes. "Later" postpones it for
// this run only.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui {
class Button;
}

class Valoracion : public Component {
 public:
  std::string url;                      // the package identifier whose store page opens
  std::vector<Ref<GameObject>> stars;   // five, in order
  Ref<GameObject> texto;                // the question
  Ref<GameObject> textoDos;             // the thanks
  Ref<GameObject> later;
  Ref<GameObject> startsHolder;         // the star buttons' holder
  std::function<void()> closeTop;       // closes the top window of the menu's stack

  // A star button named "1" to "5".
  void Valorar(ui::Button* star);
  void Later();

  void OnEnable() override;

 private:
  void OpenStore();
  void ShowThanks();
  void FinishThanks();
  void HideTexts();
  void Close();
  bool answered_ = false;  // one answer per showing: a second click must not close another window
};

}  // namespace wb
