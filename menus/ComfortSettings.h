#pragma once
// The settings window's second page: volumes, display, look and layout.
// Every button steps or flips one field of the profile, which is stored at
// once; the value texts follow the profile (and its language) whenever either
// changes, not every frame.
#include <array>
#include <string>

#include "platform/Component.h"

namespace wb {

namespace ui {
class Text;
}

class ComfortSettings : public Component {
 public:
  enum Field {
    MusicVolume,
    EffectsVolume,
    FullScreen,
    Vsync,
    FrameCap,
    InvertLook,
    MouseSensitivity,
    LeftHanded,
    UiScale,
    SafeInset,
    kFields
  };
  std::array<Ref<ui::Text>, kFields> values;  // what each field holds now

  // -1 or +1 for the steppers; the switches flip and the frame cap cycles either way.
  void Change(Field field, int direction);
  // The words the values show, English and Spanish; the scene fills them from
  // its language table.
  struct Word {
    std::string english, spanish;
    const std::string& In(bool inEnglish) const { return inEnglish ? english : spanish; }
  };
  Word on{"ON", "ON"}, off{"OFF", "OFF"}, noLimit{"NO LIMIT", "NO LIMIT"};

  // The text a field shows for the profile as it is.
  std::string ValueText(Field field, bool english) const;

  static constexpr float kMouseSteps[] = {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.06f, 0.08f, 0.1f,
                                          0.12f, 0.15f, 0.2f,  0.25f, 0.3f,  0.4f,  0.5f};

  void Start() override;
  void Update() override;

 private:
  void Show();
  // The profile's fields as numbers, to see a change without building texts.
  std::array<int, kFields + 1> Snapshot() const;
  std::array<int, kFields + 1> shown_{};
  bool everShown_ = false;
};

}  // namespace wb
