#pragma once
// The controls screen: every action of the game with its keyboard-or-mouse
// key and its controller button. Choosing one waits (up to 5 s) for the next
// key or button of that kind, which becomes its binding; a key another action
// had moves that action onto the old key, and the screen says so. Restore
// defaults goes back to the input table. Each change is stored at once and
// the input system takes it from the next frame.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/input/InputBindings.h"

namespace wb {

namespace ui {
class Text;
}

class ControlsMenu : public Component {
 public:
  std::vector<bindings::Slot> slots;      // one per binding button
  std::vector<Ref<ui::Text>> labels;      // the binding shown on each button
  Ref<ui::Text> notice;                   // waiting, swapped, restored
  float waitSeconds = 5;

  void Choose(int slot);
  void RestoreDefaults();
  bool waiting() const { return waiting_ >= 0; }

  void Start() override;
  void Update() override;

 private:
  void Bind(KeyCode key);
  void Show();
  void Say(const char* english, const char* spanish, const std::string& extra = "");
  std::string DisplayName(KeyCode key) const;
  static std::string Describe(const bindings::Slot& slot, bool english);
  KeyCode PressedKey(bool controller) const;
  void EndCapture();

  InputConfig defaults_;
  int waiting_ = -1;
  int skipFrames_ = 0;
  float waited_ = 0;
  bool releasing_ = false;
};

}  // namespace wb
