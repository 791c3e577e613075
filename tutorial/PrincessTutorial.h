#pragma once
// The princess (or the king, when he is the one chosen) of the tutorial: an
// arrow that strikes her makes her say one of her lines in a speech bubble;
// the last lesson plays her kiss, whose event sends hearts (only with sound on).
#include <string>
#include <vector>

#include "common/MiniGameInteraction.h"
#include "platform/Template.h"
#include "platform/audio/AudioClip.h"

namespace wb {

namespace ui { class Text; }

struct PrincessLine {
  std::string en, sp;
};

class PrincessTutorial : public MiniGameInteraction {
 public:
  Ref<GameObject> Queen, king, bocadillo;
  Ref<ui::Text> text;
  std::vector<PrincessLine> texts;
  AudioClipPtr sound;
  std::vector<AudioClipPtr> kiss;
  Template heart;
  float kissAt = 0.6f;  // seconds into "Kiss" when the hearts go

  void Start() override;
  void OnHit(const Vector3& point, const Vector3& direction) override;
  void KissStar();
  void Kiss();  // the kiss animation's event
};

}  // namespace wb
