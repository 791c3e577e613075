#pragma once
// The first scene: uncovers the splash picture, waits `time` seconds, loads
// its successor in the background with the activation held, and covers the
// screen again before letting the new scene in (a cross-fade). After the
// first launch a key, click or touch cuts the wait short.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Image.h"

namespace wb {

class SplashScreen : public Component {
 public:
  Ref<ui::Image> background;  // the overlay over the splash picture
  int time = 3;               // seconds before the load begins
  std::string sceneToLoad;
  float opacityVelocity = 2;
  bool fadeOut = true;
  bool skipped = false;  // a key, click or touch asked to go on

  void Start() override;
  void Update() override;

 private:
  Routine SplashRoutine();
  bool SkipAsked() const;
};

}  // namespace wb
