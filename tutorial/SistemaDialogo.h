#pragma once
// The box in which a story character talks: one line at a time from a queue,
// typed one character every second frame with a short typing sound each,
// the speaker's portrait beside it. A press completes a line being typed; the
// next press passes it. The tutorial hears of the empty queue through
// `onQueueEmpty`; a level's story dialogue opens its win window instead
// (NextTextLevel). A scene singleton: `instance` while it lives.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class AudioSource;
namespace ui { class Text; }

class SistemaDialogo : public Component {
 public:
  static Ref<SistemaDialogo> instance;

  Ref<ui::Text> text;                    // this object's own text when unset
  std::vector<std::string> textQueue;    // entry 0 is the current line
  std::vector<Ref<GameObject>> sprites;  // the speaker's portrait per queued line
  std::vector<Ref<GameObject>> bardos;   // every portrait of the box
  std::string actualText;                // typed so far
  std::string realText;                  // the whole current line
  int i = 0;                             // character to type next
  int actualI = 0;                       // characters typed
  float d = 0;                           // frames of the typing pace
  bool textEnd = false;                  // the line is whole, or there is none
  bool breakThis = false;                // the queue is empty
  bool canContinue = false;              // with an empty queue, go on every frame
  std::vector<AudioClipPtr> clips;       // typing sounds
  Ref<AudioSource> source;               // this object's own source when unset
  Ref<GameObject> winWindow;             // opened after an in-level dialogue
  Ref<GameObject> parent;                // hidden after an in-level dialogue
  // Told when the queue runs empty (the tutorial's NextState); may be unset.
  std::function<void()> onQueueEmpty;
  // Opens the win window through the level's window stack; may be unset.
  std::function<void(GameObject*)> openWinWindow;

  void NextText();
  void NextTextLevel();
  void TextAdvance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PassLine();  // false: the line was completed instead
  void ShowPortrait();
  void TellEmpty();
};

}  // namespace wb
