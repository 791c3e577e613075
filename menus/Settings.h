#pragma once
// The settings panel's language marks, statistics toggle and click sound.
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

  Ref<GameObject> statisticsOn, statisticsOff;  // the "Send anonymous statistics" toggle's faces
  Ref<GameObject> morePage;                      // the second page, opened by "MORE"

  void English();
  void Spanish();
  void Click();
  // Flips "Send anonymous statistics" (stored; off empties the queue of unsent records).
  void Statistics();

  void Start() override;
  void Update() override;

 private:
  void UpdateMarks();
};

}  // namespace wb
