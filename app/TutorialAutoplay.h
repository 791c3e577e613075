#pragma once
// The demo bot's hand in the tutorial (--autoplay): it reads each line and
// passes it with the continue control (Enter), turns the view, zooms and
// draws the bow when the last line of a lesson asks for it, and lets the
// minigame hand aim and shoot at the target and the balloons. Everything
// goes through the player's own keys and axes.
#include "platform/Component.h"

namespace wb {

class InputSystem;
class MinigameAutoplay;

class TutorialAutoplay : public Component {
 public:
  int readFrames = 40;  // frames a fully typed line stays before the bot passes it

  void Awake() override;
  void Update() override;

 private:
  void Press(bool down);
  void Axis(const char* name, float value);
  void Continue();
  void Hands(bool aiming);

  InputSystem* input_ = nullptr;
  int shown_ = 0;    // frames the current line has been whole
  bool pressed_ = false;
  bool zoomed_ = false;
  int canShoot_ = 0;  // frames the bow has been allowed to draw
};

}  // namespace wb
