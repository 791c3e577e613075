#pragma once
// Controller of the "LoadScreen" scene: shows the title, extra line, advice
// and picture of the scene being loaded, loads it in the background with its
// activation held, and lets it in when the player presses start. The start
// button appears one frame after the background load began, at least 3 s
// after the screen opened, and keeps the controller focus.
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace wb {

namespace ui {
class UiSystem;
}

class LoadingAnimation : public Component {
 public:
  enum class States { LOADING = 0, LOAD = 1 };

  static Ref<LoadingAnimation> instance;

  Ref<ui::Text> text;  // the animated "Loading" line
  float timer = 0;
  std::string loadingText;
  std::string textToRead;  // what `text` shows
  int levelID = -1;        // index of the scene in the level table; -1 when not there
  std::shared_ptr<AsyncOperation> async;
  float fadeSpeed = 2;
  Ref<ui::Image> background;  // overlay faded out at the start, in before the swap
  Ref<ui::Text> level;
  Ref<ui::Text> addedText;
  Ref<ui::Button> startButton;
  Ref<ui::Image> image;
  std::string sceneToLoad;
  States state = States::LOADING;
  Ref<ui::Text> adviseText;
  bool fadeOut = true;

  // Seconds before the background load begins.
  static constexpr float kMinimumShowTime = 3;

  void Init(std::string_view scene);
  // The start button: the loaded scene may come in.
  void LoadScene();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine LoadRoutine();
  void AnimateLoadingText();
  void ShowStartButton();
  void KeepFocus();

  ui::UiSystem* ui_ = nullptr;
  int shownDots_ = -1;   // dots in `textToRead`, so the text is rebuilt only on change
  bool cycled_ = false;  // the dots have run once: the bare word shows between cycles
  bool shown_ = false;   // the start button has been shown
  bool refused_ = false; // the scene could not be loaded: start goes back to the menu
};

}  // namespace wb
