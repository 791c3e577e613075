#pragma once
// The gold icon of the head-up display: jingles and bounces when gold comes
// in. Where no level runs (minigames) it bounces whenever its number grows.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace wb {

class Animator;
class AudioSource;
namespace ui {
class Text;
}

class GoldHolder : public Component {
 public:
  std::vector<AudioClipPtr> getMoney;
  Ref<ui::Text> text;
  Ref<Animator> anim;
  Ref<AudioSource> source;
  int savedArrow = 0;
  float actualArrows = 0;

  void GetMoney();

  void Start() override;
  void Update() override;
};

}  // namespace wb
