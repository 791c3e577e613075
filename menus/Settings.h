#pragma once
// The settings panel's language marks and click sound.
#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;

class Settings : public Component {
 public:
  Ref<GameObject> sp, en;  // their images mark the chosen language
  AudioClipPtr sound;      // click
  Ref<AudioSource> source;
  bool english = true;     // the language last shown

  void English();
  void Spanish();
  void Click();

  void Start() override;
  void Update() override;

 private:
  void UpdateMarks();
};

}  // namespace wb
